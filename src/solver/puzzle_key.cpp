#include "solver/puzzle_key.h"

#include <algorithm>
#include <map>
#include <utility>

namespace lap {

namespace {

// The deal's stones as pairs (first, second) of numbers 1, 2, ... in order of first appearance.
PuzzleKey numbered(const std::array<std::pair<int, int>, kStones>& stones) {
  std::map<int, int> firsts, seconds;
  PuzzleKey key{};
  for (int i = 0; i < kStones; ++i) {
    const int first = firsts.emplace(stones[i].first, static_cast<int>(firsts.size()) + 1).first->second;
    const int second = seconds.emplace(stones[i].second, static_cast<int>(seconds.size()) + 1).first->second;
    key[i] = static_cast<uint16_t>(std::min(first, 255) * 256 + std::min(second, 255));
  }
  return key;
}

}  // namespace

PuzzleKey puzzleKey(const Deal& deal) {
  // Turned half round, the starting squares 1-6 become those of starting stones 4, 3, 2, 1, 6, 5.
  constexpr int kTurned[6] = {4, 3, 2, 1, 6, 5};
  PuzzleKey best{};
  bool any = false;
  for (bool turned : {false, true})
    for (bool swapped : {false, true}) {
      std::array<std::pair<int, int>, kStones> stones;
      for (int i = 1; i <= kStones; ++i) {
        const StoneCode code = deal[turned && i <= 6 ? kTurned[i - 1] : i];
        const int pattern = patternPartOf(code), symbol = symbolOf(code);
        stones[i - 1] = swapped ? std::pair{symbol, pattern} : std::pair{pattern, symbol};
      }
      const PuzzleKey key = numbered(stones);
      if (!any || key < best) best = key;
      any = true;
    }
  return best;
}

}  // namespace lap
