#include "solver/shape_bound.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace lap {

namespace {

constexpr int kMostSides = 4;

// The side types a stone to come can still get on an empty side, as bits: its second copy, a
// stone of its pattern only, one of its symbol only.
constexpr int kSameBit = 1, kPatternBit = 2, kSymbolBit = 4, kTypeMasks = 8;

// Whether the rules take a stone with the given numbers of neighbours that are the same stone, of
// its pattern only and of its symbol only.
bool fits(int same, int pattern, int symbol) {
  NeighbourCounts c;
  c.occupied = same + pattern + symbol;
  c.samePattern = same + pattern;
  c.sameSymbol = same + symbol;
  c.patternOnly = pattern;
  c.symbolOnly = symbol;
  return decidePlacement(c) != MatchKind::None;
}

// Whether a stone with such present neighbours can fit once some of `open` empty sides get stones
// of the types in `mask`.
bool canFit(int same, int pattern, int symbol, int open, int mask) {
  for (int s = 0; s <= ((mask & kSameBit) != 0 ? open : 0); ++s)
    for (int p = 0; p <= ((mask & kPatternBit) != 0 ? open - s : 0); ++p)
      for (int y = 0; y <= ((mask & kSymbolBit) != 0 ? open - s - p : 0); ++y)
        if (fits(same + s, pattern + p, symbol + y)) return true;
  return false;
}

// canFit for every count of present neighbours and empty sides, as bits by mask.
using FitTable = std::array<std::array<std::array<std::array<uint8_t, 5>, 5>, 5>, 5>;
const FitTable& fitTable() {
  static const auto table = [] {
    FitTable t{};
    for (int same = 0; same <= kMostSides; ++same)
      for (int pattern = 0; same + pattern <= kMostSides; ++pattern)
        for (int symbol = 0; same + pattern + symbol <= kMostSides; ++symbol)
          for (int open = 0; same + pattern + symbol + open <= kMostSides; ++open)
            for (int mask = 0; mask < kTypeMasks; ++mask)
              if (canFit(same, pattern, symbol, open, mask)) t[same][pattern][symbol][open] |= 1 << mask;
    return t;
  }();
  return table;
}

SquareSet squaresWhere(bool (*keep)(int column, int row)) {
  SquareSet set = 0;
  for (int q = 0; q < kBoardSquares; ++q)
    if (keep(q % kColumns, q / kColumns)) set |= squareBit(q);
  return set;
}

int count(SquareSet set) {
  return std::popcount(static_cast<uint64_t>(set)) + std::popcount(static_cast<uint64_t>(set >> 64));
}

}  // namespace

int zavevoCeiling(const ShapeCounts& shape) {
  const int open = shape.openSides() + shape.openSides() % 2;
  return static_cast<int>(
      std::floor((kStones + ShapeCounts::kStartingStoneCount - shape.passes - shape.extraContacts() - open / 2) / 3.0));
}

int sharedSides(SquareSet stones) {
  static const SquareSet notLastColumn = squaresWhere([](int column, int) { return column != kColumns - 1; });
  return count(stones & (stones >> 1) & notLastColumn) + count(stones & (stones >> kColumns));
}

int edgeSides(SquareSet stones) {
  static const SquareSet edge = squaresWhere(isEdgeSquare);
  static const SquareSet corners = squaresWhere([](int column, int row) {
    return (column == 0 || column == kColumns - 1) && (row == 0 || row == kRows - 1);
  });
  return count(stones & edge) + count(stones & corners);
}

DeadSquares::DeadSquares(const StoneKinds& kinds) : kinds_(kinds) {}

void DeadSquares::setStonesToCome(const StonesToCome& toCome) {
  if (toCome_ == &toCome) return;
  toCome_ = &toCome;
  cache_.fill(0);
  for (int kind = 0; kind < kinds_.count(); ++kind)
    fitsAlone_[kind] = kinds_.counts(kind) && (toCome.kinds & (kinds_.kindsSeeing(kind, kSameStone) |
                                                                kinds_.kindsSeeing(kind, kPatternOnly) |
                                                                kinds_.kindsSeeing(kind, kSymbolOnly))) != 0;
  // The kinds to come by the types their empty sides can still get.
  std::array<KindSet, kTypeMasks> byMask{};
  const KindSet same = toCome.afterFourthSide[kSameStone], pattern = toCome.afterFourthSide[kPatternOnly],
                symbol = toCome.afterFourthSide[kSymbolOnly];
  for (int mask = 0; mask < kTypeMasks; ++mask)
    byMask[mask] = toCome.kinds & ((mask & kSameBit) != 0 ? same : ~same) &
                   ((mask & kPatternBit) != 0 ? pattern : ~pattern) & ((mask & kSymbolBit) != 0 ? symbol : ~symbol);
  const FitTable& table = fitTable();
  for (int s = 0; s <= kMostSides; ++s)
    for (int p = 0; s + p <= kMostSides; ++p)
      for (int y = 0; s + p + y <= kMostSides; ++y)
        for (int open = 0; s + p + y + open <= kMostSides; ++open) {
          KindSet kinds = 0;
          for (int mask = 0; mask < kTypeMasks; ++mask)
            if ((table[s][p][y][open] >> mask & 1) != 0) kinds |= byMask[mask];
          fitting_[s][p][y][open] = kinds;
        }
}

bool DeadSquares::dead(const Cells& cells, int cell) {
  const int n[4] = {cells[cell + kSides[0]], cells[cell + kSides[1]], cells[cell + kSides[2]], cells[cell + kSides[3]]};
  const int closed = (n[0] != 0) + (n[1] != 0) + (n[2] != 0) + (n[3] != 0);
  // Most squares touch one stone: a stone to come that matches it fits there.
  if (closed == 1) return !fitsAlone_[n[0] | n[1] | n[2] | n[3]];
  const int open = 4 - closed - edgeSides(cell);
  const uint64_t key = static_cast<uint64_t>(n[0]) | static_cast<uint64_t>(n[1]) << 8 |
                       static_cast<uint64_t>(n[2]) << 16 | static_cast<uint64_t>(n[3]) << 24 |
                       static_cast<uint64_t>(open) << 32 | uint64_t{1} << 40;
  uint64_t& cached = cache_[(key * 0x9E3779B97F4A7C15u) >> 52];
  if ((cached & ~kDeadBit) != key) cached = key | (findDead(cells, cell) ? kDeadBit : 0);
  return (cached & kDeadBit) != 0;
}

bool DeadSquares::findDead(const Cells& cells, int cell) const {
  int neighbours[kMostSides];
  int closed = 0, open = 0;
  for (int side : kSides) {
    const int next = cell + side;
    if (kinds_.counts(cells[next])) neighbours[closed++] = cells[next];
    else open += isBoardCell(next) && cells[next] == 0;
  }
  // Each present neighbour is, to a stone to come, the same stone, of its pattern only or of its
  // symbol only (any other neighbour refuses it): every way of that, with the kinds it leaves.
  auto anyFits = [&](auto&& self, int side, KindSet kinds, int same, int pattern, int symbol) -> bool {
    if (kinds == 0) return false;
    if (side == closed) return (kinds & fitting_[same][pattern][symbol][open]) != 0;
    const int n = neighbours[side];
    return self(self, side + 1, kinds & kinds_.kindsSeeing(n, kSameStone), same + 1, pattern, symbol) ||
           self(self, side + 1, kinds & kinds_.kindsSeeing(n, kPatternOnly), same, pattern + 1, symbol) ||
           self(self, side + 1, kinds & kinds_.kindsSeeing(n, kSymbolOnly), same, pattern, symbol + 1);
  };
  return !anyFits(anyFits, 0, toCome_->kinds, 0, 0, 0);
}

ShapeCounts shapeOf(const Cells& cells, int passes, int zavevos, const StonesToCome& toCome, const StoneKinds& kinds) {
  ShapeCounts shape;
  shape.passes = passes;
  shape.zavevos = zavevos;
  DeadSquares dead(kinds);
  dead.setStonesToCome(toCome);
  for (const BoardSquare& s : boardSquares()) {
    int closed = 0;
    for (int side : kSides) closed += kinds.counts(cells[s.cell + side]);
    if (kinds.counts(cells[s.cell])) {
      ++shape.stones;
      shape.sharedSides += closed;
      shape.edgeSides += edgeSides(s.cell);
    } else if (cells[s.cell] == 0 && closed > 0 && dead.dead(cells, s.cell)) {
      shape.deadSides += closed;
    }
  }
  shape.sharedSides /= 2;
  return shape;
}

}  // namespace lap
