/*
 * Checks puzzleKey, which gives equal keys to deals that differ only by renaming patterns or
 * symbols, by swapping the two digits of every stone code, or by turning the six starting stones
 * half round. Changing the order of the stones still to come changes the key.
 */
#include "solver/puzzle_key.h"

#include <gtest/gtest.h>

#include "game/position.h"

namespace lap {
namespace {

// The deal is taken from the starting position of the numbered game.
Deal dealOf(float gameNumber) { return numberedGame(gameNumber).deal(); }

TEST(PuzzleKey, GameNumbersWhoseDealsDifferOnlyInNamesAreOnePuzzle) {
  // Seeds that differ in bit 23 shift the patterns.
  EXPECT_EQ(puzzleKey(dealOf(11111)), puzzleKey(dealOf(22222)));
  EXPECT_EQ(puzzleKey(dealOf(2)), puzzleKey(dealOf(4)));
  EXPECT_NE(puzzleKey(dealOf(183)), puzzleKey(dealOf(184)));
  EXPECT_NE(puzzleKey(dealOf(1)), puzzleKey(dealOf(2)));
}

TEST(PuzzleKey, RenamingSwappingAndTurningKeepThePuzzle) {
  const Deal deal = dealOf(183);
  auto transformed = [&deal](auto change) {
    Deal other;
    for (int i = 1; i <= kStones; ++i) other.at(i) = change(deal[i]);
    return other;
  };
  // Both tables permute 1 to 6 and keep 0 in place, so stone 23 becomes patterns[2] * 10 +
  // symbols[3] = 52.
  const int patterns[7] = {0, 3, 5, 1, 6, 2, 4}, symbols[7] = {0, 6, 4, 2, 1, 3, 5};
  const Deal renamed = transformed([&](StoneCode c) { return patterns[c / 10] * 10 + symbols[c % 10]; });
  // Stone 23 becomes 32.
  const Deal swapped = transformed([](StoneCode c) { return c % 10 * 10 + c / 10; });
  // Turned half round: the corner stones change places crosswise, and so do the middle ones.
  constexpr int kTurned[6] = {4, 3, 2, 1, 6, 5};
  Deal turned = deal;
  // Only deal slots 1 to 6, the starting stones, are permuted.
  for (int i = 1; i <= 6; ++i) turned.at(i) = deal[kTurned[i - 1]];
  Deal reordered = deal;
  // Stones 30 and 31 trade places, so only the order of play changes.
  std::swap(reordered.at(30), reordered.at(31));
  const PuzzleKey key = puzzleKey(deal);
  EXPECT_EQ(puzzleKey(renamed), key);
  EXPECT_EQ(puzzleKey(swapped), key);
  EXPECT_EQ(puzzleKey(turned), key);
  EXPECT_NE(puzzleKey(reordered), key);
}

}  // namespace
}  // namespace lap
