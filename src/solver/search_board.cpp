/*
 * Precomputes what the searches look up rather than work out: each square with its cell, fixed
 * square sets, and the pairwise neighbour tables for one deal. StoneKinds is built once per deal.
 * around() then sums four table entries, and matchAt() reads the rules' decision for that sum.
 */
#include "solver/search_board.h"

namespace lap {

const std::array<BoardSquare, kBoardSquares>& boardSquares() {
  static const auto squares = [] {
    std::array<BoardSquare, kBoardSquares> s{};
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column)
        s[row * kColumns + column] = {{column, row}, cellOf(column, row), isInnerSquare(column, row)};
    return s;
  }();
  return squares;
}

namespace {

SquareSet squaresWhere(bool (*keep)(int column, int row)) {
  SquareSet set = 0;
  for (int q = 0; q < kBoardSquares; ++q)
    if (keep(q % kColumns, q / kColumns)) set |= squareBit(q);
  return set;
}

}  // namespace

SquareSet innerSquareSet() {
  static const SquareSet inner = squaresWhere(isInnerSquare);
  return inner;
}

Neighbourhood neighbourhood(SquareSet stones) {
  static const SquareSet all = squaresWhere([](int, int) { return true; });
  static const SquareSet notFirstColumn = squaresWhere([](int column, int) { return column != 0; });
  static const SquareSet notLastColumn = squaresWhere([](int column, int) { return column != kColumns - 1; });
  // A shift by one moves each stone to the next square, so west holds the squares with a stone on
  // their west. The mask drops stones that wrapped from the last column into the next row.
  const SquareSet west = (stones << 1) & notFirstColumn, east = (stones >> 1) & notLastColumn;
  // The & all drops bits shifted past the 96th square; a right shift needs no mask.
  const SquareSet north = (stones << kColumns) & all, south = stones >> kColumns;
  // Two half adders: one or both of west and east, one or both of north and south.
  const SquareSet oneAcross = west ^ east, bothAcross = west & east;
  const SquareSet oneAlong = north ^ south, bothAlong = north & south;
  // Example: stones to the west, east and north give bothAcross and oneAlong, so the square falls
  // in three.
  return {west | east | north | south,
          (oneAcross & oneAlong) | (bothAcross & ~(oneAlong | bothAlong)) | (bothAlong & ~(oneAcross | bothAcross)),
          (bothAcross & oneAlong) | (oneAcross & bothAlong), bothAcross & bothAlong};
}

PackedCounts packCounts(const NeighbourCounts& c) {
  // Each count is at most 4 over the four sides, so summed digits never carry. The largest value,
  // 3124, fits in 16 bits.
  return static_cast<PackedCounts>(c.occupied + 5 * (c.samePattern + 5 * (c.sameSymbol + 5 * (c.patternOnly + 5 * c.symbolOnly))));
}

NeighbourCounts unpackCounts(PackedCounts packed) {
  NeighbourCounts c;
  c.occupied = packed % 5;
  c.samePattern = packed / 5 % 5;
  c.sameSymbol = packed / 25 % 5;
  c.patternOnly = packed / 125 % 5;
  c.symbolOnly = packed / 625 % 5;
  return c;
}

StoneKinds::StoneKinds(const Deal& deal) {
  // The deal is indexed from 1. kindOf returns 0 for a code not yet numbered, so each code is
  // added once.
  for (int i = 1; i <= kStones; ++i)
    if (deal[i] != 0 && kindOf(deal[i]) == 0) codes_[count_++] = deal[i];
  for (int stone = 0; stone < count_; ++stone)
    for (int neighbour = 0; neighbour < count_; ++neighbour) {
      NeighbourCounts c;
      countNeighbour(c, codes_[stone], codes_[neighbour]);
      counts_[stone][neighbour] = packCounts(c);
      const bool pattern = c.samePattern != 0, symbol = c.sameSymbol != 0;
      const SideType type = pattern && symbol ? kSameStone : pattern ? kPatternOnly : symbol ? kSymbolOnly : kNoMatch;
      sideTypes_[stone][neighbour] = type;
      // Kind 0 is left out, and kindBit drops kinds 64 and above.
      if (type != kNoMatch && stone != 0) seeing_[neighbour][type] |= kindBit(stone);
    }
  for (int packed = 0; packed < kPackedValues; ++packed)
    decisions_[packed] = decidePlacement(unpackCounts(static_cast<PackedCounts>(packed)));
}

int StoneKinds::kindOf(StoneCode code) const {
  for (int kind = 1; kind < count_; ++kind)
    if (codes_[kind] == code) return kind;
  return 0;
}

Cells cellsOf(const GamePosition& position, const StoneKinds& kinds) {
  Cells cells{};
  for (const BoardSquare& s : boardSquares())
    cells[s.cell] = static_cast<uint8_t>(kinds.kindOf(position.board().at(s.square.column, s.square.row)));
  return cells;
}

}  // namespace lap
