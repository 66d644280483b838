#pragma once
#include <optional>

#include "base/context.h"
#include "platform/files.h"

namespace lap {

// The lock under which the Hall of Fame, "next" and "games" are read and written, so that games
// ending at once in one directory lose none of their entries. While another game holds it,
// "Waiting for the Hall of Fame..." shows on row 23 and the machine is served; after a few
// seconds it is given up (55). A lock file nobody may read (70) or that is no file (75) is told at
// once; other failures to take it go through the error rule.
FileResult<FileLock> lockScoreFiles(Context& ctx);

// The end of a game: asks for the player's name, ranks the final score into "lapidora.scr",
// writes "next" and "games", tells the rank and makes the menu restart. Never returns.
[[noreturn]] void saveScore(Context& ctx, float finalScore);

// Ranks the scores whose save was cut short (the program closed while it waited for the Hall of
// Fame) into the score file, when the lock can be had at once; otherwise they wait for the next
// score save. Asks nothing and shows nothing.
void rankPendingScores(const FileSystem& files);

// Menu "8": the score file, 20 entries on the first page and 22 on each after it.
void listHallOfFame(Context& ctx);

}  // namespace lap
