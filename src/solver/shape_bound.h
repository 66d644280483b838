#pragma once
#include <array>

#include "solver/stones_to_come.h"

namespace lap {

// How many Zavevos a board's shape still leaves room for.
//
// The identity. Every stone laid after the six starting ones touched k >= 1 earlier stones, and
// each side that two stones share was closed by the later of the two, so the shared sides are
// E = 4 Z + (the sum of k over the laid stones that are no Zavevo). With C, the extra contacts,
// the sum of k - 1 over those stones: E = 3 Z + (N - 6) + C, N the stones on the board (the
// starting stones share no side). Each stone has four sides, shared (two stones' sides at once)
// or open, facing an empty square or the board's edge: 4 N = 2 E + P. So
//   3 Z = N + 6 - P / 2 - C,
// and at the end of a game that passed Q stones on, N = 72 - Q:  3 Z = 78 - Q - C - P / 2.
//
// The bound. Passes and extra contacts only ever grow. The stones on the board stay, and so do
// their sides that face the edge or an empty square that no stone to come can take: such a
// square stays empty. Its stones decide a stone's fit by the type of each neighbour, and a
// neighbour that matches the stone in nothing refuses it for good, so a stone s to come can take
// the square only when its present neighbours match it and each empty side either stays empty or
// gets a stone to come before s's last copy: its second copy, one of its pattern only or one of
// its symbol only. Where no choice of those makes s fit by the rules, for any s, the square is
// dead. With D the sides of the board's stones facing the edge or a dead square, P at the end is
// at least D, and the game's Zavevos at the end are at most (78 - Q - C - D / 2) / 3.
struct ShapeCounts {
  int stones = 0;       // on the board, the starting stones too
  int passes = 0;       // stones passed on so far
  int zavevos = 0;
  int sharedSides = 0;  // sides two stones share
  int edgeSides = 0;    // sides facing the board's edge
  int deadSides = 0;    // sides facing a dead square
  int extraContacts() const { return sharedSides - 3 * zavevos - stones + kStartingStoneCount; }
  int openSides() const { return edgeSides + deadSides; }  // D
  static constexpr int kStartingStoneCount = 6;
};

// The most Zavevos the game can end with: (78 - Q - C - D / 2) / 3 rounded down, D taken up to
// an even number (P at the end is even: 4 N - 2 E). At the end of a game it is its Zavevos.
int zavevoCeiling(const ShapeCounts& shape);

namespace cell_tables {
constexpr auto kEdgeSides = [] {
  std::array<uint8_t, kCellCount> t{};
  for (int cell = 0; cell < kCellCount; ++cell) {
    const int column = cell % kCellColumns - 1, row = cell / kCellColumns - 1;
    if (isOnBoard(column, row))
      t[cell] = static_cast<uint8_t>((column == 0) + (column == kColumns - 1) + (row == 0) + (row == kRows - 1));
  }
  return t;
}();
constexpr auto kBoardCells = [] {
  std::array<bool, kCellCount> t{};
  for (int cell = 0; cell < kCellCount; ++cell) t[cell] = isOnBoard(cell % kCellColumns - 1, cell / kCellColumns - 1);
  return t;
}();
}  // namespace cell_tables

// The sides of a cell that face the board's edge (0 for the ring around the board).
constexpr int edgeSides(int cell) { return cell_tables::kEdgeSides[cell]; }
// Whether a cell is a square of the board (not of the ring around it).
constexpr bool isBoardCell(int cell) { return cell_tables::kBoardCells[cell]; }
// Sides shared by two stones of a set.
int sharedSides(SquareSet stones);
// Sides of the stones of a set that face the board's edge.
int edgeSides(SquareSet stones);

// Which empty squares no stone to come can take, for one set of stones to come at a time. The
// answer depends only on the square's four neighbours, so it is kept for the boards that follow.
class DeadSquares {
 public:
  explicit DeadSquares(const StoneKinds& kinds);
  // The stones to come that the answers are for.
  void setStonesToCome(const StonesToCome& toCome);
  // Whether no stone to come can ever take the empty cell of the board.
  bool dead(const Cells& cells, int cell);

 private:
  bool findDead(const Cells& cells, int cell) const;

  const StoneKinds& kinds_;
  const StonesToCome* toCome_ = nullptr;
  // By the types (same stone, pattern only, symbol only) of the present neighbours and the empty
  // sides: the kinds to come that can still fit.
  std::array<std::array<std::array<std::array<KindSet, 5>, 5>, 5>, 5> fitting_{};
  // By kind: whether a stone to come fits beside a stone of that kind alone.
  std::array<bool, StoneKinds::kMaxKinds> fitsAlone_{};
  // The answers by the kinds of the four neighbours and the number of empty sides, the answer in
  // the top bit; emptied when the stones to come change.
  static constexpr uint64_t kDeadBit = uint64_t{1} << 63;
  std::array<uint64_t, 4096> cache_{};
};

// The shape of a board after a number of passes, for the given stones to come, from scratch.
ShapeCounts shapeOf(const Cells& cells, int passes, int zavevos, const StonesToCome& toCome, const StoneKinds& kinds);

}  // namespace lap
