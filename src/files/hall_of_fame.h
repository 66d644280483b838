#pragma once
#include <optional>
#include <string>
#include <vector>

#include "base/context.h"
#include "formats/kept_game.h"
#include "platform/disk/files.h"
#include "platform/disk/kept_game_store.h"

namespace lap {

// The lock file of the Hall of Fame.
constexpr const char* kScoreLockFile = "lapidora.lck";

// The lock under which the Hall of Fame, "next" and "games" are read and written, so that games
// ending at once in one directory lose none of their entries. While another game holds it,
// "Waiting for the Hall of Fame..." shows on row 23 and the machine is served; after a few
// seconds it is given up (55). A lock file nobody may read (70) or that is no file (75) is told at
// once; other failures to take it go through the error rule.
FileResult<FileLock> lockScoreFiles(Context& ctx);

// The end of a game: asks for the player's name, ranks the final score into "lapidora.scr",
// writes "next" and "games", tells the rank and makes the menu restart. Never returns.
[[noreturn]] void saveScore(Context& ctx, float finalScore);

// How many lines of a score file are this entry.
int sameEntries(const std::vector<std::string>& lines, const std::string& entry);

// Ranks the score of a game that ended while its score save was cut short (closed or killed), held
// by the kept file the caller has taken, unless the score file shows it is in already; then the kept
// file goes. Needs the Hall of Fame's lock at once; false when the score still waits.
bool rankEndedGame(const FileSystem& files, KeptGameStore& kept, const EndedGame& ended);

// Puts a score that cannot be ranked now with the scores pending, for a later save or start.
void putScoreAside(const FileSystem& files, const std::string& entry);

// Ranks the scores whose save was cut short (the program closed while it waited for the Hall of
// Fame) into the score file, when the lock can be had at once; otherwise they wait for the next
// score save. Asks nothing and shows nothing.
void rankPendingScores(const FileSystem& files);

// Menu "8": the score file, 20 entries on the first page and 22 on each after it. Where a shared
// Hall of Fame is named, the first page offers its list too (W), and that list the local one (L).
void listHallOfFame(Context& ctx);

}  // namespace lap
