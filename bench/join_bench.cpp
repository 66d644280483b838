// What joining an uploaded score file into the Hall of Fame costs, as the page's worker does it:
// the upload read as entries, the stored file as lines, the join. The largest upload the page
// takes (16 MB, some 230,000 entries) into an empty Hall of Fame, and 20,000 entries into 10,000
// and 115,000 into 115,000, half of each upload there already.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "formats/lines.h"
#include "formats/score_file.h"

namespace {

// Entries first to first + count - 1, each with a score of its own in no order.
std::string scoreFile(int first, int count) {
  std::string text = std::string(lap::kScoreHeader) + "\r\n" + lap::kScoreDashes + "\r\n";
  for (int i = first; i < first + count; ++i) {
    const float score = static_cast<float>(static_cast<long>(i) * 7919 % 40000 + 1);
    text += lap::formatScoreEntry("P" + std::to_string(i), "01-01-2027", i % 5, 0, static_cast<float>(i), score) + "\r\n";
  }
  return text;
}

void joinAnUpload(benchmark::State& state) {
  const int stored = static_cast<int>(state.range(0));
  const int uploaded = static_cast<int>(state.range(1));
  const std::string storedText = scoreFile(0, stored);
  // The upload begins with the stored file's last half of its own length, if there is one.
  const std::string uploadedText = scoreFile(stored - std::min(stored, uploaded / 2), uploaded);
  for (auto _ : state) {
    const auto entries = lap::scoreEntries(uploadedText);
    benchmark::DoNotOptimize(lap::joinScores(lap::splitLines(storedText), *entries));
  }
}
BENCHMARK(joinAnUpload)
    ->ArgNames({"stored", "uploaded"})
    ->Args({0, 230000})
    ->Args({10000, 20000})
    ->Args({115000, 115000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
