// A score file from any bytes: merged with a new entry, every line's score read, the merge
// keeping every line and adding exactly one; read as an uploaded score file and, when it is one,
// joined into itself and into the merged file, each entry once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "formats/lines.h"
#include "formats/score_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  float score = 0;
  if (size >= sizeof score) std::memcpy(&score, data, sizeof score);
  const auto lines = lap::splitLines(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string entry = lap::formatScoreEntry("FUZZ", "01-01-2027", 3, 1, 183, score);
  const lap::MergedScores merged = lap::mergeScore(lines, entry, score);
  if (merged.lines.size() != lines.size() + 1 || merged.rank < 1 || merged.rank > merged.ranked + 1) std::abort();
  for (const auto& line : merged.lines) lap::scoreValue(line);
  if (const auto entries = lap::scoreEntries(std::string_view(reinterpret_cast<const char*>(data), size))) {
    const lap::JoinedScores joined = lap::joinScores(merged.lines, *entries);
    if (joined.lines.size() != merged.lines.size() + static_cast<size_t>(joined.added)) std::abort();
    if (lap::joinScores(joined.lines, *entries).added != 0) std::abort();
  }
  return 0;
}
