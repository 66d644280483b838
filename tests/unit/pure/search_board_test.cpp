/*
 * Checks the solver's bitboard helpers. neighbourhood turns a set of occupied squares into masks
 * of the squares with at least one, exactly two, three or four occupied sides. StoneKinds folds
 * stone codes into kinds whose packed pairwise counts must agree with countNeighbour's plain rule.
 */
#include "solver/search_board.h"

#include <gtest/gtest.h>

#include <random>

namespace lap {
namespace {

TEST(SearchBoard, NeighbourhoodCountsTheStonesBesideEverySquare) {
  // A fixed seed makes the 200 random boards the same on every run, with about two thirds of the
  // squares occupied.
  std::mt19937_64 random(5);
  for (int trial = 0; trial < 200; ++trial) {
    SquareSet stones = 0;
    for (int q = 0; q < kBoardSquares; ++q)
      if (random() % 3 != 0) stones |= squareBit(q);
    const Neighbourhood around = neighbourhood(stones);
    for (int q = 0; q < kBoardSquares; ++q) {
      const Square square = boardSquares()[q].square;
      int beside = 0;
      for (const Square side : {Square{square.column - 1, square.row}, Square{square.column + 1, square.row},
                                Square{square.column, square.row - 1}, Square{square.column, square.row + 1}})
        beside += isOnBoard(side.column, side.row) && (stones & squareBit(side.row * kColumns + side.column)) != 0;
      EXPECT_EQ((around.any & squareBit(q)) != 0, beside >= 1) << q;
      EXPECT_EQ((around.two & squareBit(q)) != 0, beside == 2) << q;
      EXPECT_EQ((around.three & squareBit(q)) != 0, beside == 3) << q;
      EXPECT_EQ((around.four & squareBit(q)) != 0, beside == 4) << q;
    }
    // No bit at or above kBoardSquares may be set in the mask.
    EXPECT_EQ(around.any >> kBoardSquares, 0u);
  }
}

TEST(SearchBoard, StoneKindsFollowTheRulesForAnyCodes) {
  Deal deal;
  const StoneCode codes[] = {11, 23, 21, 13, 66, 0, -5, 7, 23, 61};
  // The codes include a duplicate 23, a 0, a negative and out-of-range values, cycled through
  // every deal slot.
  for (int i = 1; i <= kStones; ++i) deal.at(i) = codes[i % std::size(codes)];
  const StoneKinds kinds(deal);
  for (StoneCode stone : codes)
    for (StoneCode neighbour : codes) {
      NeighbourCounts expected;
      countNeighbour(expected, stone, neighbour);
      // For every pair of codes, the packed counts from the kinds must equal those of the plain
      // rule.
      EXPECT_EQ(packCounts(expected), kinds.against(kinds.kindOf(stone), kinds.kindOf(neighbour)))
          << stone << " beside " << neighbour;
    }
  EXPECT_EQ(kinds.kindOf(0), 0);
  // The list holds nine distinct codes, 0 among them.
  EXPECT_EQ(kinds.count(), 9);
}

}  // namespace
}  // namespace lap
