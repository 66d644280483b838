#include "solver/shape_bound.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "solver/solver.h"

namespace lap {
namespace {

// A game as the positions it went through, with what each of its laid stones touched.
struct PlayedGame {
  std::vector<GamePosition> positions;  // before each move, and the end
  int contacts = 0;                     // C: neighbours beyond the first of each stone laid as no Zavevo
};

PlayedGame play(const GamePosition& start, const std::vector<Square>& moves) {
  PlayedGame game;
  GamePosition position = start;
  for (const Square& move : moves) {
    game.positions.push_back(position);
    if (move == kPassedSquare) {
      position.pass();
      continue;
    }
    const auto laid = position.lay(move);
    EXPECT_TRUE(laid);
    if (laid && laid->kind != MatchKind::Zavevo) game.contacts += static_cast<int>(laid->kind) - 1;
  }
  while (position.hasCurrentStone()) position.pass();
  game.positions.push_back(position);
  return game;
}

// Random legal games (a tenth of the stones passed on) and the solver's games of a few deals.
std::vector<PlayedGame> games() {
  std::vector<PlayedGame> played;
  std::mt19937 random(46);
  for (float number : {183.f, 101.f, 4711.f, 31999.f}) {
    GamePosition position = numberedGame(number);
    std::vector<Square> moves;
    while (position.hasCurrentStone()) {
      const std::vector<Square> squares = position.legalSquares();
      moves.push_back(squares.empty() || random() % 10 == 0 ? kPassedSquare : squares[random() % squares.size()]);
      position.replay({moves.back()});
    }
    played.push_back(play(numberedGame(number), moves));
  }
  for (float number : {183.f, 2024.f, 9999.f}) {
    SolveOptions options;
    options.positions = 200000;
    played.push_back(play(numberedGame(number), solve(numberedGame(number), options).moves));
  }
  return played;
}

// The stone sides of a board that face an empty square or the board's edge, counted side by side.
int openSidesOf(const Board& board) {
  int open = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      if (board.at(column, row) != 0)
        for (auto [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) open += board.at(column + dc, row + dr) == 0;
  return open;
}

int passesOf(const GamePosition& position) {
  return position.moveNumber() - kFirstMove - (position.stonesOnBoard() - ShapeCounts::kStartingStoneCount);
}

ShapeCounts shapeAt(const GamePosition& position) {
  const StoneKinds kinds(position.deal());
  const auto toCome = stonesToComeAfterEachMove(position.deal(), kinds);
  return shapeOf(cellsOf(position, kinds), passesOf(position), position.score().matchCounters[3],
                 toCome[position.moveNumber() - 1], kinds);
}

// 3 Z = N + 6 - P / 2 - C on every finished game, counted from its board and from what each stone
// touched when it was laid, and the shape's counts are those.
TEST(ShapeBound, ZavevosFollowFromTheShapeOfEveryGame) {
  for (const PlayedGame& game : games()) {
    const GamePosition& end = game.positions.back();
    const int zavevos = end.score().matchCounters[3], stones = end.stonesOnBoard(), open = openSidesOf(end.board());
    EXPECT_EQ(3 * zavevos, stones + 6 - open / 2 - game.contacts);
    const ShapeCounts shape = shapeAt(end);
    EXPECT_EQ(shape.stones, stones);
    EXPECT_EQ(shape.passes, kStones - stones);
    EXPECT_EQ(shape.extraContacts(), game.contacts);
    // With no stone to come every empty square is dead: the sides counted are all the open ones.
    EXPECT_EQ(shape.openSides(), open);
    EXPECT_EQ(zavevoCeiling(shape), zavevos);
  }
}

// At every position of every game: the game's Zavevos at the end are within the bound, and no
// square the bound counts as dead is ever taken later in the game.
TEST(ShapeBound, NoGameEndsWithMoreZavevosThanAnyOfItsPositionsAllow) {
  int deadSquares = 0, belowEighteen = 0;
  for (const PlayedGame& game : games()) {
    const GamePosition& end = game.positions.back();
    const int zavevos = end.score().matchCounters[3];
    for (const GamePosition& position : game.positions) {
      const ShapeCounts shape = shapeAt(position);
      EXPECT_GE(zavevoCeiling(shape), zavevos) << position.moveNumber();
      belowEighteen += zavevoCeiling(shape) < 18;
      const StoneKinds kinds(position.deal());
      const auto toCome = stonesToComeAfterEachMove(position.deal(), kinds);
      DeadSquares dead(kinds);
      dead.setStonesToCome(toCome[position.moveNumber() - 1]);
      const Cells cells = cellsOf(position, kinds);
      for (const BoardSquare& s : boardSquares()) {
        if (cells[s.cell] != 0 || !dead.dead(cells, s.cell)) continue;
        ++deadSquares;
        EXPECT_EQ(end.board().at(s.square.column, s.square.row), 0) << position.moveNumber();
      }
    }
  }
  EXPECT_GT(deadSquares, 100);
  EXPECT_GT(belowEighteen, 50);  // tighter than the bound for every deal
}

// Whether a stone to come can take the empty cell, by trial: some stone s to come fits by the rules
// once its empty sides stay empty or get stones to come before s's last copy (any of them, the same
// one on two sides too). Squares touching one stone are tried with their empty sides empty only.
bool takenByTrial(const Cells& cells, int cell, const GamePosition& position, const StoneKinds& kinds) {
  std::vector<int> open;
  int closed = 0;
  for (int side : kSides) {
    if (cells[cell + side] != 0) ++closed;
    else if (isBoardCell(cell + side)) open.push_back(cell + side);
  }
  if (closed == 1) open.clear();
  const Deal& deal = position.deal();
  for (int last = position.moveNumber(); last <= kStones; ++last) {
    const int stone = kinds.kindOf(deal[last]);
    bool lastCopy = true;
    for (int later = last + 1; later <= kStones; ++later) lastCopy = lastCopy && deal[later] != deal[last];
    if (!lastCopy) continue;
    std::set<int> before{0};
    for (int i = position.moveNumber(); i < last; ++i) before.insert(kinds.kindOf(deal[i]));
    const std::vector<int> choices(before.begin(), before.end());
    Cells tried = cells;
    auto fill = [&](auto&& self, size_t side) -> bool {
      if (side == open.size()) return kinds.matchAt(tried, stone, cell) != MatchKind::None;
      for (int kind : choices) {
        tried[open[side]] = static_cast<uint8_t>(kind);
        if (self(self, side + 1)) return true;
      }
      tried[open[side]] = 0;
      return false;
    };
    if (fill(fill, 0)) return true;
  }
  return false;
}

TEST(ShapeBound, ASquareIsDeadWhenNoStoneToComeCanTakeIt) {
  int dead = 0, alive = 0;
  std::mt19937 random(7);
  for (float number : {183.f, 4711.f}) {
    GamePosition position = numberedGame(number);
    while (position.hasCurrentStone()) {
      const std::vector<Square> squares = position.legalSquares();
      if (squares.empty()) position.pass();
      else position.lay(squares[random() % squares.size()]);
      if (position.moveNumber() % 6 != 0 || !position.hasCurrentStone()) continue;
      const StoneKinds kinds(position.deal());
      const auto toCome = stonesToComeAfterEachMove(position.deal(), kinds);
      DeadSquares squaresLeft(kinds);
      squaresLeft.setStonesToCome(toCome[position.moveNumber() - 1]);
      const Cells cells = cellsOf(position, kinds);
      for (const BoardSquare& s : boardSquares()) {
        int closed = 0;
        for (int side : kSides) closed += cells[s.cell + side] != 0;
        if (cells[s.cell] != 0 || closed == 0) continue;
        const bool found = squaresLeft.dead(cells, s.cell);
        EXPECT_EQ(found, !takenByTrial(cells, s.cell, position, kinds)) << number << " " << position.moveNumber();
        (found ? dead : alive)++;
      }
    }
  }
  EXPECT_GT(dead, 10);
  EXPECT_GT(alive, 10);
}

}  // namespace
}  // namespace lap
