#pragma once
#include <array>
#include <bit>
#include <cstdint>

#include "game/position.h"
#include "game/rules.h"

namespace lap {

// The board as the searches see it: a ring of empty cells around the 12 x 8 squares, so a
// neighbour needs no bounds check, and every stone as a small kind number.
constexpr int kCellColumns = kColumns + 2;
constexpr int kCellRows = kRows + 2;
constexpr int kCellCount = kCellColumns * kCellRows;
constexpr int kBoardSquares = kColumns * kRows;
constexpr int cellOf(int column, int row) { return (row + 1) * kCellColumns + column + 1; }
constexpr int kSides[4] = {-1, 1, -kCellColumns, kCellColumns};

using Cells = std::array<uint8_t, kCellCount>;

// A square of the board with its cell.
struct BoardSquare {
  Square square;
  int cell = 0;
  bool inner = false;
};

// The 96 squares row by row.
const std::array<BoardSquare, kBoardSquares>& boardSquares();

// Sets of board squares as bits: bit q is boardSquares()[q], row by row.
using SquareSet = unsigned __int128;
// Made of 64-bit halves: a 128-bit shift by a variable is a library call in WebAssembly.
constexpr SquareSet squareBit(int q) {
  return q < 64 ? SquareSet{uint64_t{1} << q} : SquareSet{uint64_t{1} << (q - 64)} << 64;
}
inline int lowestSquare(SquareSet set) {
  const auto low = static_cast<uint64_t>(set);
  return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<uint64_t>(set >> 64));
}
// The squares with at least one, with two, three and four of their neighbours in `stones`.
struct Neighbourhood {
  SquareSet any = 0, two = 0, three = 0, four = 0;
};
Neighbourhood neighbourhood(SquareSet stones);
SquareSet innerSquareSet();

// Sets of kinds 1-63 as bits.
using KindSet = uint64_t;
constexpr KindSet kindBit(int kind) { return kind < 64 ? KindSet{1} << kind : 0; }

// The neighbour counts of the rules as digits of a number in base 5 (occupied, same pattern,
// same symbol, pattern only, symbol only), so the counts of the four sides are a sum and the
// decision of the rules one look in a table.
using PackedCounts = uint16_t;
constexpr int kPackedValues = 5 * 5 * 5 * 5 * 5;
PackedCounts packCounts(const NeighbourCounts& counts);
NeighbourCounts unpackCounts(PackedCounts packed);

// How a neighbour matches a stone: the same stone, the same pattern only, the same symbol only,
// or not at all (also for an empty square).
enum SideType : uint8_t { kNoMatch = 0, kSameStone = 1, kPatternOnly = 2, kSymbolOnly = 3 };

// The distinct stone codes of a game numbered from 1 in order of first appearance (0 is an empty
// square), with what the rules compare of any two: a code counts as a neighbour when it is above
// 0, and matches by its pattern part and its symbol. Any whole numbers work, as in the game.
class StoneKinds {
 public:
  // Every code of a game is in its deal, so there are at most 72 besides the empty square.
  static constexpr int kMaxKinds = kStones + 1;

  // The codes of the deal.
  explicit StoneKinds(const Deal& deal);

  int kindOf(StoneCode code) const;
  int count() const { return count_; }  // 0 included
  StoneCode code(int kind) const { return codes_[kind]; }
  // Whether a kind counts as a neighbour (its code is above 0).
  bool counts(int kind) const { return codes_[kind] > 0; }
  // What `neighbour` adds to the counts of the rules for `stone` beside it.
  PackedCounts against(int stone, int neighbour) const { return counts_[stone][neighbour]; }
  SideType sideType(int stone, int neighbour) const { return sideTypes_[stone][neighbour]; }
  // The kinds 1-63 to which `neighbour` is a side of the given type.
  KindSet kindsSeeing(int neighbour, SideType type) const { return seeing_[neighbour][type]; }
  PackedCounts around(const Cells& cells, int stone, int cell) const {
    const auto& row = counts_[stone];
    return static_cast<PackedCounts>(row[cells[cell + kSides[0]]] + row[cells[cell + kSides[1]]] +
                                     row[cells[cell + kSides[2]]] + row[cells[cell + kSides[3]]]);
  }
  // The rules for `stone` on the (empty) cell.
  MatchKind matchAt(const Cells& cells, int stone, int cell) const { return decisions_[around(cells, stone, cell)]; }

 private:
  int count_ = 1;
  std::array<StoneCode, kMaxKinds> codes_{};
  std::array<std::array<PackedCounts, kMaxKinds>, kMaxKinds> counts_{};
  std::array<std::array<SideType, kMaxKinds>, kMaxKinds> sideTypes_{};
  std::array<std::array<KindSet, 4>, kMaxKinds> seeing_{};
  std::array<MatchKind, kPackedValues> decisions_{};
};

// The board of a position in cells.
Cells cellsOf(const GamePosition& position, const StoneKinds& kinds);

}  // namespace lap
