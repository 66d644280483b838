#include "solver/zavevo_bound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>
#include <vector>

#include "game/position.h"

namespace lap {
namespace {

// A full edge strip costs the bound one: in a full edge strip of length L (8 down a side, 12 along the top or
// bottom), Zavevos lie in the inner line at 1 ... L - 2, no two side by side, and some 2 x 2 block
// (lines r and r + 1 for r = 0 ... L - 2) is left without one: a cycle of non-Zavevo stones.
TEST(ZavevoBound, EveryFullEdgeStripHoldsABlockWithoutAZavevo) {
  for (int length : {kRows, kColumns}) {
    for (unsigned zavevos = 0; zavevos < 1u << length; ++zavevos) {
      const bool onEnd = (zavevos & 1) != 0 || (zavevos >> (length - 1) & 1) != 0;
      if (onEnd || (zavevos & (zavevos >> 1)) != 0) continue;
      bool blockWithout = false;
      for (int r = 0; r + 1 < length; ++r) blockWithout = blockWithout || ((zavevos >> r) & 3) == 0;
      EXPECT_TRUE(blockWithout) << length << " " << zavevos;
    }
  }
}

// The counting cut 3 Z <= E - N + 6 at its most: over every set of at most 72 squares that holds the six starting squares, the most of
// E - N (shared sides less stones), column by column: each column's squares as 8 bits, a state per
// column, number of stones and whether rows 0-1 and rows 6-7 have been full in every column so
// far; `withoutFullStrips` leaves out the sets with a full edge strip.
int mostSharedSidesLessStones(bool withoutFullStrips) {
  constexpr int kNone = -1000;
  constexpr unsigned kFullColumn = (1u << kRows) - 1, kTopRows = 0x03, kBottomRows = 0xC0;
  std::array<unsigned, kColumns> required{};
  for (const Square& s : kStartingSquares) required[s.column] |= 1u << s.row;
  auto index = [](unsigned column, int stones, int strips) { return (column * (kStones + 1) + stones) * 4 + strips; };
  std::vector<int> best(256 * (kStones + 1) * 4, kNone), next(best.size());
  auto stripsOf = [](unsigned column) { return ((column & kTopRows) == kTopRows) | ((column & kBottomRows) == kBottomRows) << 1; };
  for (unsigned column = 0; column <= kFullColumn; ++column) {
    if ((column & required[0]) != required[0]) continue;
    const int stones = std::popcount(column);
    best[index(column, stones, stripsOf(column))] = std::popcount(column & column >> 1) - stones;
  }
  for (int c = 1; c < kColumns; ++c) {
    std::fill(next.begin(), next.end(), kNone);
    for (unsigned before = 0; before <= kFullColumn; ++before)
      for (int stones = 0; stones <= kStones; ++stones)
        for (int strips = 0; strips < 4; ++strips) {
          const int value = best[index(before, stones, strips)];
          if (value == kNone) continue;
          for (unsigned column = 0; column <= kFullColumn; ++column) {
            const int added = std::popcount(column);
            if ((column & required[c]) != required[c] || stones + added > kStones) continue;
            const bool fullSide = before == kFullColumn && column == kFullColumn && (c == 1 || c == kColumns - 1);
            if (withoutFullStrips && fullSide) continue;
            int& slot = next[index(column, stones + added, strips & stripsOf(column))];
            slot = std::max(slot, value + std::popcount(column & column >> 1) + std::popcount(before & column) - added);
          }
        }
    best.swap(next);
  }
  int most = kNone;
  for (unsigned column = 0; column <= kFullColumn; ++column)
    for (int stones = 0; stones <= kStones; ++stones)
      for (int strips = 0; strips < (withoutFullStrips ? 1 : 4); ++strips)
        most = std::max(most, best[index(column, stones, strips)]);
  return most;
}

TEST(ZavevoBound, NoSetOfSquaresLeavesRoomForANineteenth) {
  // A full edge strip holds a block without a Zavevo, one less, so either way 3 Z <= 50 + 6.
  const int withStrips = mostSharedSidesLessStones(false), withoutStrips = mostSharedSidesLessStones(true);
  EXPECT_EQ(withStrips, 51);
  EXPECT_EQ(withoutStrips, 50);
  EXPECT_EQ(kMostZavevos, (std::max(withStrips - 1, withoutStrips) + 6) / 3);
}

// kFirstPossibleZavevo: every way of laying stones beside taken squares (whatever they show) from
// the starting position; the first inner square with four taken sides comes after the fourth.
int laidStonesBeforeAClosedInnerSquare() {
  std::set<std::vector<bool>> boards;
  std::vector<bool> start(kColumns * kRows);
  for (const Square& s : kStartingSquares) start[s.row * kColumns + s.column] = true;
  boards.insert(start);
  auto taken = [](const std::vector<bool>& b, int column, int row) {
    return isOnBoard(column, row) && b[row * kColumns + column];
  };
  for (int laid = 0;; ++laid) {
    for (const auto& b : boards)
      for (int row = 1; row < kRows - 1; ++row)
        for (int column = 1; column < kColumns - 1; ++column)
          if (!taken(b, column, row) && taken(b, column - 1, row) && taken(b, column + 1, row) &&
              taken(b, column, row - 1) && taken(b, column, row + 1))
            return laid;
    std::set<std::vector<bool>> after;
    for (const auto& b : boards)
      for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
          if (!taken(b, column, row) && (taken(b, column - 1, row) || taken(b, column + 1, row) ||
                                         taken(b, column, row - 1) || taken(b, column, row + 1))) {
            auto grown = b;
            grown[row * kColumns + column] = true;
            after.insert(grown);
          }
    boards.swap(after);
  }
}

TEST(ZavevoBound, TheFirstPossibleZavevoIsTheFifthLaidStone) {
  EXPECT_EQ(kFirstPossibleZavevo, kFirstMove + laidStonesBeforeAClosedInnerSquare());
}

TEST(ZavevoBound, ADealBoundsItsZavevosByTheStonesThatCanBeOne) {
  // Every dealt game: the bound for all deals.
  for (float number : {1.f, 183.f, 4711.f, 31999.f}) EXPECT_EQ(zavevoBound(numberedGame(number).deal()), kMostZavevos);
  struct Case {
    const char* what;
    std::vector<StoneCode> stones;  // entries 1 ... n; the rest 0
    int bound;
  };
  const std::vector<Case> cases = {
      {"one stone throughout: identical sides only", std::vector<StoneCode>(kStones, 11), 0},
      // Entries 1-4 match 11 twice by pattern and twice by symbol: stones 11 from entry 11 on.
      {"four sides for stone 11", {12, 13, 21, 31, 22, 22, 22, 22, 22, 22, 11, 11, 11}, 3},
      {"the same too early", {12, 13, 21, 31, 11, 11, 11, 11, 11, 11}, 0},
      {"three sides only", {12, 13, 21, 22, 22, 22, 22, 22, 22, 22, 11}, 0},
      {"the same stone as the fourth side", {12, 13, 21, 22, 22, 22, 22, 22, 22, 22, 11, 11}, 1},
  };
  for (const Case& c : cases) {
    Deal deal;
    std::copy(c.stones.begin(), c.stones.end(), deal.entries.begin() + 1);
    EXPECT_EQ(zavevoBound(deal), c.bound) << c.what;
  }
}

}  // namespace
}  // namespace lap
