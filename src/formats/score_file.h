#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lap {

// The Hall of Fame's file, and the most it may hold: some 200,000 entries. A longer one is refused
// rather than cut, as a merge writes it back.
constexpr const char* kScoreFile = "lapidora.scr";
constexpr size_t kScoreFileBytes = 16 << 20;

constexpr const char* kScoreHeader = "Name          Date        Zavevo    Takeback   Game No.           Score";
constexpr const char* kScoreDashes = "------------------------------------------------------------------------";

// One Hall of Fame line in its fixed columns: name 1-12, date 15-24, Zavevos from 29,
// take-backs from 40, Game number from 50, the score right-aligned in 65-71. A score of more
// than 7 digits keeps ending at column 71 and reaches left into the blanks before column 65.
std::string formatScoreEntry(const std::string& name, const std::string& date, int zavevos, int takeBacks,
                             float gameNumber, float score);

// The score of a line: the number its last 7 characters hold (0 when none), or the whole run of
// digits that ends the line when it is longer.
double scoreValue(std::string_view line);

struct MergedScores {
  std::vector<std::string> lines;
  int rank = 0;
  int ranked = 0;  // ranked lines before the new one
};

// Puts the new entry directly before the first ranked line whose score is lower or equal, or
// at the end. Lines whose score is 0 (the header, the dashes, scores of 0) are not ranked.
MergedScores mergeScore(const std::vector<std::string>& lines, const std::string& entry, float score);

// Whether a line is a score entry as the game writes one: the date in columns 15-24 and the
// score ending the line at column 71 or beyond.
bool isScoreEntry(std::string_view line);

// The entries of a score file, or nothing when the text is none: its first two lines are the
// header and the dash line, and every other line that is not empty is an entry.
std::optional<std::vector<std::string>> scoreEntries(std::string_view text);

struct JoinedScores {
  std::vector<std::string> lines;
  int added = 0;
};

// Told now and then how many of the entries a join has taken, and of how many.
using JoinProgress = std::function<void(size_t taken, size_t total)>;

// The lines of a score file (none: a new one) with entries of another one put in, each at its
// rank as a score save puts it (directly before the first ranked line whose score is lower or
// equal, or at the end); an entry that is there already is not added again. It takes
// O(n log n) for n lines and entries, so a score file of the largest size joins in a moment.
JoinedScores joinScores(std::vector<std::string> lines, const std::vector<std::string>& entries,
                        const JoinProgress& progress = {});

}  // namespace lap
