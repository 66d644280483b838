#include "solver/evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace lap {
namespace {

// Positions of real deals after random legal moves (and a few passes), some early, some late.
std::vector<GamePosition> randomPositions() {
  std::vector<GamePosition> positions;
  std::mt19937 random(23);
  for (float number : {183.f, 101.f, 4711.f, 31999.f}) {
    GamePosition position = numberedGame(number);
    while (position.hasCurrentStone()) {
      const std::vector<Square> squares = position.legalSquares();
      if (squares.empty() || random() % 10 == 0) position.pass();
      else position.lay(squares[random() % squares.size()]);
      if (position.moveNumber() % 9 == 0) positions.push_back(position);
    }
  }
  return positions;
}

int passesIn(const GamePosition& position) {
  return position.moveNumber() - kFirstMove - (position.stonesOnBoard() - kFirstMove + 1);
}

// The stones to come, s, that fill a cell closed on three sides as a Zavevo once an earlier stone
// to come, t, closes its open side: the rules tried stone by stone.
KindSet promiseByTrial(const Cells& cells, int cell, const GamePosition& position, const StoneKinds& kinds) {
  int open = 0;
  for (int side : kSides)
    if (cells[cell + side] == 0) open = cell + side;
  KindSet promising = 0;
  for (int first = position.moveNumber() + 1; first <= kStones; ++first)
    for (int later = first + 1; later <= kStones; ++later) {
      Cells tried = cells;
      tried[open] = static_cast<uint8_t>(kinds.kindOf(position.deal()[first]));
      const int kind = kinds.kindOf(position.deal()[later]);
      if (kinds.matchAt(tried, kind, cell) == MatchKind::Zavevo) promising |= kindBit(kind);
    }
  return promising;
}

// The stones to come, s, that fill a cell closed on two sides as a Zavevo once stones to come
// before s's last copy, t1 and t2 (the same one for both sides if need be), close its open sides.
KindSet twoSidedPromiseByTrial(const Cells& cells, int cell, const GamePosition& position, const StoneKinds& kinds) {
  std::vector<int> open;
  for (int side : kSides)
    if (cells[cell + side] == 0) open.push_back(cell + side);
  KindSet promising = 0;
  for (int first = position.moveNumber() + 1; first <= kStones; ++first)
    for (int second = position.moveNumber() + 1; second <= kStones; ++second) {
      Cells tried = cells;
      tried[open[0]] = static_cast<uint8_t>(kinds.kindOf(position.deal()[first]));
      tried[open[1]] = static_cast<uint8_t>(kinds.kindOf(position.deal()[second]));
      for (int later = std::max(first, second) + 1; later <= kStones; ++later) {
        const int kind = kinds.kindOf(position.deal()[later]);
        if (kinds.matchAt(tried, kind, cell) == MatchKind::Zavevo) promising |= kindBit(kind);
      }
    }
  return promising;
}

// The most squares that get different stones, by trying every assignment: the most of the first
// tier, then of the next.
TierCounts matchByTrial(const std::vector<KindSet>& squares, const TierCounts& sizes,
                        std::array<uint8_t, StoneKinds::kMaxKinds> left, size_t square = 0) {
  if (square == squares.size()) return {};
  TierCounts best = matchByTrial(squares, sizes, left, square + 1);
  const int tier = static_cast<int>(square) < sizes[0] ? 0 : static_cast<int>(square) < sizes[0] + sizes[1] ? 1 : 2;
  for (int kind = 1; kind < 64; ++kind)
    if ((squares[square] & kindBit(kind)) && left[kind] > 0) {
      --left[kind];
      TierCounts with = matchByTrial(squares, sizes, left, square + 1);
      ++left[kind];
      ++with[tier];
      if (with > best) best = with;
    }
  return best;
}

TEST(Evaluation, ZavevoKindsAreTheKindsTheRulesTakeAsZavevos) {
  int holes = 0;
  for (const GamePosition& position : randomPositions()) {
    const StoneKinds kinds(position.deal());
    const Cells cells = cellsOf(position, kinds);
    for (const BoardSquare& s : boardSquares()) {
      if (cells[s.cell] != 0) continue;
      const KindSet fits = zavevoKinds(cells, s.cell, kinds);
      for (int kind = 1; kind < kinds.count(); ++kind)
        EXPECT_EQ((fits & kindBit(kind)) != 0, kinds.matchAt(cells, kind, s.cell) == MatchKind::Zavevo);
      holes += fits != 0;
    }
  }
  EXPECT_GT(holes, 10);
}

// Every open inner square closed on the given number of sides, in every step-th random position:
// the kinds the evaluation says may still make it a Zavevo match a trial of the stones to come,
// and among the squares there are both promising and hopeless ones.
template <typename Promise, typename Trial>
void checkPromises(int sides, size_t step, Promise promise, Trial trial) {
  int promising = 0, hopeless = 0;
  const std::vector<GamePosition> positions = randomPositions();
  for (size_t p = 0; p < positions.size(); p += step) {
    const GamePosition& position = positions[p];
    const StoneKinds kinds(position.deal());
    const Cells cells = cellsOf(position, kinds);
    const auto toCome = stonesToComeAfterEachMove(position.deal(), kinds);
    for (const BoardSquare& s : boardSquares()) {
      int closed = 0;
      for (int side : kSides) closed += cells[s.cell + side] != 0;
      if (!s.inner || cells[s.cell] != 0 || closed != sides) continue;
      const KindSet promised = promise(cells, s.cell, toCome[position.moveNumber()], kinds);
      EXPECT_EQ(promised, trial(cells, s.cell, position, kinds));
      (promised != 0 ? promising : hopeless)++;
    }
  }
  EXPECT_GT(promising, 10);
  EXPECT_GT(hopeless, 10);
}

TEST(Evaluation, AThreeSidedSquareWaitsForTheStonesThatCanStillBeItsZavevo) {
  checkPromises(3, 1, threeSidedKinds, promiseByTrial);
}

TEST(Evaluation, ATwoSidedSquareWaitsForTheStonesBothSidesMatchInAZavevo) {
  checkPromises(2, 3, twoSidedKinds, twoSidedPromiseByTrial);
}

TEST(Evaluation, SquaresAreMatchedToDifferentStonesTheFirstOnesFirst) {
  StonesToCome toCome;
  toCome.count[1] = 1;
  toCome.count[2] = 2;
  toCome.count[3] = 1;
  toCome.kinds = kindBit(1) | kindBit(2) | kindBit(3);
  const std::vector<std::vector<KindSet>> cases = {
      {},
      {kindBit(1), kindBit(1)},                                        // one stone for two holes
      {kindBit(2), kindBit(2), kindBit(2)},                            // two copies for three
      {kindBit(1) | kindBit(3), kindBit(1), kindBit(3) | kindBit(2)},  // a chain to move along
      {kindBit(4), kindBit(1) | kindBit(4)},                           // a kind that does not come
      {kindBit(1) | kindBit(2), kindBit(1), kindBit(1) | kindBit(3), kindBit(2), kindBit(2) | kindBit(3)},
  };
  for (const auto& squares : cases) {
    const int count = static_cast<int>(squares.size());
    for (int first = 0; first <= count; ++first)
      for (int second = 0; first + second <= count; ++second) {
        const TierCounts sizes{first, second, count - first - second};
        EXPECT_EQ(matchStones(squares.data(), sizes, toCome), matchByTrial(squares, sizes, toCome.count))
            << count << " " << first << " " << second;
      }
  }
}

TEST(Evaluation, TheOutlookOfEveryMoveIsTheMeasureOfTheBoardItMakes) {
  for (const GamePosition& position : randomPositions()) {
    if (!position.hasCurrentStone()) continue;
    const StoneKinds kinds(position.deal());
    const auto toCome = stonesToComeAfterEachMove(position.deal(), kinds);
    const StonesToCome& after = toCome[position.moveNumber()];
    const Cells cells = cellsOf(position, kinds);
    SquareSet taken = 0;
    for (int q = 0; q < kBoardSquares; ++q)
      if (cells[boardSquares()[q].cell] != 0) taken |= squareBit(q);
    const int passes = passesIn(position);
    BoardOutlook outlook(kinds);
    outlook.look(cells, taken, taken, after, passes);
    EXPECT_EQ(outlook.afterPass(position.score()), featuresOf(cells, position.score(), passes + 1, after, kinds));
    const int stone = kinds.kindOf(position.currentStone());
    for (const Square& square : position.legalSquares()) {
      GamePosition laid = position;
      laid.lay(square);
      const int cell = cellOf(square.column, square.row);
      EXPECT_EQ(outlook.afterLaying(cell, stone, laid.score()),
                featuresOf(cellsOf(laid, kinds), laid.score(), passes, after, kinds));
    }
  }
}

}  // namespace
}  // namespace lap
