#include "solver/evaluation.h"

#include <algorithm>
#include <bit>

namespace lap {

namespace {

constexpr SideType kMatchingTypes[3] = {kSameStone, kPatternOnly, kSymbolOnly};

// The counts of the rules for sides of the given types (all occupied).
NeighbourCounts countsOfTypes(std::initializer_list<SideType> types) {
  NeighbourCounts c;
  for (const SideType type : types) {
    ++c.occupied;
    c.samePattern += type == kSameStone || type == kPatternOnly;
    c.sameSymbol += type == kSameStone || type == kSymbolOnly;
    c.patternOnly += type == kPatternOnly;
    c.symbolOnly += type == kSymbolOnly;
  }
  return c;
}

// The side types of four neighbours that make a Zavevo, by the rules themselves.
struct ZavevoSides {
  std::array<std::array<SideType, 4>, 81> types{};
  int count = 0;
};

const ZavevoSides& zavevoSides() {
  static const auto sides = [] {
    ZavevoSides z;
    for (SideType a : kMatchingTypes)
      for (SideType b : kMatchingTypes)
        for (SideType c : kMatchingTypes)
          for (SideType d : kMatchingTypes)
            if (decidePlacement(countsOfTypes({a, b, c, d})) == MatchKind::Zavevo) z.types[z.count++] = {a, b, c, d};
    return z;
  }();
  return sides;
}

// For three sides of the given types, the types of a fourth side that make a Zavevo, as bits
// 1 << type; index 16 a + 4 b + c.
const std::array<uint8_t, 64>& fourthSideTable() {
  static const auto table = [] {
    std::array<uint8_t, 64> t{};
    for (SideType a : kMatchingTypes)
      for (SideType b : kMatchingTypes)
        for (SideType c : kMatchingTypes)
          for (SideType d : kMatchingTypes)
            if (decidePlacement(countsOfTypes({a, b, c, d})) == MatchKind::Zavevo) t[16 * a + 4 * b + c] |= 1 << d;
    return t;
  }();
  return table;
}

const std::array<bool, kCellCount>& innerCells() {
  static const auto inner = [] {
    std::array<bool, kCellCount> cells{};
    for (const BoardSquare& s : boardSquares()) cells[s.cell] = s.inner;
    return cells;
  }();
  return inner;
}

int occupiedSides(const Cells& cells, int cell, const StoneKinds& kinds) {
  int occupied = 0;
  for (int side : kSides) occupied += kinds.counts(cells[cell + side]);
  return occupied;
}

constexpr int kNoHole = -1, kDeadHole = -2;

}  // namespace

std::vector<StonesToCome> stonesToComeAfterEachMove(const Deal& deal, const StoneKinds& kinds) {
  const int kindCount = std::min(kinds.count(), 64);
  std::array<int, StoneKinds::kMaxKinds> last{};
  for (int i = 1; i <= kStones; ++i) last[kinds.kindOf(deal[i])] = i;
  std::vector<StonesToCome> after(kStones + 1);
  std::array<int, StoneKinds::kMaxKinds> first{};
  for (int move = kStones; move >= 0; --move) {
    StonesToCome& toCome = after[move];
    if (move < kStones) {
      toCome.count = after[move + 1].count;
      const int kind = kinds.kindOf(deal[move + 1]);
      if (kind != 0) {
        ++toCome.count[kind];
        first[kind] = move + 1;
      }
    }
    for (int kind = 1; kind < kindCount; ++kind) {
      if (toCome.count[kind] == 0) continue;
      toCome.kinds |= kindBit(kind);
      // The same stone again needs its second copy; another kind must come before the last one.
      if (toCome.count[kind] >= 2) toCome.afterFourthSide[kSameStone] |= kindBit(kind);
      for (int other = 1; other < kinds.count(); ++other) {
        if (other == kind || toCome.count[other] == 0 || first[other] > last[kind]) continue;
        const SideType type = kinds.sideType(kind, other);
        if (type == kPatternOnly || type == kSymbolOnly) toCome.afterFourthSide[type] |= kindBit(kind);
      }
    }
  }
  return after;
}

double valueOf(const Features& f, const EvaluationWeights& w) {
  return f.zavevos + w.hole * f.holes + w.threeSided * f.threeSided + w.deadHole * f.deadHoles + w.points * f.points;
}

KindSet zavevoKinds(const Cells& cells, int cell, const StoneKinds& kinds) {
  const int n[4] = {cells[cell + kSides[0]], cells[cell + kSides[1]], cells[cell + kSides[2]], cells[cell + kSides[3]]};
  KindSet firstTwo[4][4], lastTwo[4][4];
  for (SideType a : kMatchingTypes)
    for (SideType b : kMatchingTypes) {
      firstTwo[a][b] = kinds.kindsSeeing(n[0], a) & kinds.kindsSeeing(n[1], b);
      lastTwo[a][b] = kinds.kindsSeeing(n[2], a) & kinds.kindsSeeing(n[3], b);
    }
  KindSet fits = 0;
  const ZavevoSides& sides = zavevoSides();
  for (int i = 0; i < sides.count; ++i) {
    const auto& t = sides.types[i];
    fits |= firstTwo[t[0]][t[1]] & lastTwo[t[2]][t[3]];
  }
  return fits;
}

bool threeSidedPromise(const Cells& cells, int cell, const StonesToCome& toCome, const StoneKinds& kinds) {
  int closed[4], count = 0;
  for (int side : kSides)
    if (kinds.counts(cells[cell + side])) closed[count++] = cells[cell + side];
  if (count != 3) return false;
  const auto& table = fourthSideTable();
  for (SideType a : kMatchingTypes) {
    const KindSet first = kinds.kindsSeeing(closed[0], a) & toCome.kinds;
    if (first == 0) continue;
    for (SideType b : kMatchingTypes) {
      const KindSet second = first & kinds.kindsSeeing(closed[1], b);
      if (second == 0) continue;
      for (SideType c : kMatchingTypes) {
        const uint8_t need = table[16 * a + 4 * b + c];
        KindSet fourth = 0;
        for (SideType d : kMatchingTypes)
          if (need & (1 << d)) fourth |= toCome.afterFourthSide[d];
        if ((second & kinds.kindsSeeing(closed[2], c) & fourth) != 0) return true;
      }
    }
  }
  return false;
}

int matchHoles(const KindSet* holes, int count, const StonesToCome& toCome) {
  std::array<int8_t, kBoardSquares> kindOfHole;
  kindOfHole.fill(-1);
  std::array<uint8_t, 64> used{};
  KindSet visited = 0;
  auto augment = [&](auto&& self, int hole) -> bool {
    for (KindSet left = holes[hole] & ~visited; left != 0; left &= left - 1) {
      const int kind = std::countr_zero(left);
      visited |= kindBit(kind);
      bool free = used[kind] < toCome.count[kind];
      for (int other = 0; !free && other < count; ++other)
        free = kindOfHole[other] == kind && self(self, other);
      if (!free) continue;
      if (used[kind] < toCome.count[kind] && kindOfHole[hole] != kind) ++used[kind];
      kindOfHole[hole] = static_cast<int8_t>(kind);
      return true;
    }
    return false;
  };
  int matched = 0;
  for (int hole = 0; hole < count; ++hole) {
    visited = 0;
    matched += augment(augment, hole);
  }
  return matched;
}

Features featuresOf(const Cells& cells, const ScoreState& score, const StonesToCome& toCome, const StoneKinds& kinds) {
  Features f;
  f.zavevos = score.matchCounters[3];
  f.points = (score.score - score.bonusEarned) / score.bonus;
  std::array<KindSet, kBoardSquares> holes{};
  int holeCount = 0;
  for (const BoardSquare& s : boardSquares()) {
    if (cells[s.cell] != 0 || !s.inner) continue;
    const int occupied = occupiedSides(cells, s.cell, kinds);
    if (occupied == 4) {
      const KindSet fits = zavevoKinds(cells, s.cell, kinds) & toCome.kinds;
      if (fits == 0) ++f.deadHoles;
      else holes[holeCount++] = fits;
    } else if (occupied == 3) {
      f.threeSided += threeSidedPromise(cells, s.cell, toCome, kinds);
    }
  }
  f.holes = matchHoles(holes.data(), holeCount, toCome);
  return f;
}

KindSet BoardOutlook::holeFits(const Cells& cells, int cell) {
  uint32_t sides = 0;
  for (int side : kSides) sides = sides << 8 | cells[cell + side];
  CachedFits& cached = fitsCache_[(sides * 0x9E3779B1u) >> 20];
  if (cached.sides != sides) cached = {sides, zavevoKinds(cells, cell, kinds_)};
  return cached.fits;
}

void BoardOutlook::look(const Cells& cells, SquareSet taken, SquareSet counted, const StonesToCome& toCome) {
  cells_ = cells;
  toCome_ = &toCome;
  holeCount_ = 0;
  frontierSize_ = 0;
  base_ = Features{};
  closure_.fill(0);
  hole_.fill(kNoHole);
  threeSided_.fill(false);
  const auto& squares = boardSquares();
  const Neighbourhood around = neighbourhood(counted);
  for (SquareSet left = around.any & ~taken; left != 0; left &= left - 1) {
    const int q = lowestSquare(left);
    closure_[squares[q].cell] = static_cast<uint8_t>(occupiedSides(cells, squares[q].cell, kinds_));
    frontier_[frontierSize_++] = static_cast<uint8_t>(q);
  }
  for (SquareSet left = around.four & ~taken & innerSquareSet(); left != 0; left &= left - 1) {
    const int cell = squares[lowestSquare(left)].cell;
    const KindSet fits = holeFits(cells, cell) & toCome.kinds;
    if (fits == 0) {
      hole_[cell] = kDeadHole;
      ++base_.deadHoles;
    } else {
      hole_[cell] = static_cast<int8_t>(holeCount_);
      holes_[holeCount_++] = fits;
    }
  }
  for (SquareSet left = around.three & ~taken & innerSquareSet(); left != 0; left &= left - 1) {
    const int cell = squares[lowestSquare(left)].cell;
    threeSided_[cell] = threeSidedPromise(cells, cell, toCome, kinds_);
    base_.threeSided += threeSided_[cell];
  }
  base_.holes = matchHoles(holes_.data(), holeCount_, toCome);
}

Features BoardOutlook::afterPass(const ScoreState& score) const {
  Features f = base_;
  f.zavevos = score.matchCounters[3];
  f.points = (score.score - score.bonusEarned) / score.bonus;
  return f;
}

Features BoardOutlook::afterLaying(int cell, int stone, const ScoreState& score) {
  Features f = afterPass(score);
  f.threeSided -= threeSided_[cell];
  f.deadHoles -= hole_[cell] == kDeadHole;
  bool holesChanged = hole_[cell] >= 0;
  std::array<KindSet, kBoardSquares> holes;
  int holeCount = 0;
  if (kinds_.counts(stone)) {
    const auto& inner = innerCells();
    cells_[cell] = static_cast<uint8_t>(stone);
    for (int side : kSides) {
      const int next = cell + side;
      if (cells_[next] != 0 || !inner[next]) continue;
      const int occupied = closure_[next] + 1;
      if (occupied == 4) {
        f.threeSided -= threeSided_[next];
        const KindSet fits = holeFits(cells_, next) & toCome_->kinds;
        if (fits == 0) {
          ++f.deadHoles;
        } else {
          holes[holeCount++] = fits;
          holesChanged = true;
        }
      } else if (occupied == 3) {
        f.threeSided += threeSidedPromise(cells_, next, *toCome_, kinds_);
      }
    }
    cells_[cell] = 0;
  }
  if (holesChanged) {
    for (int hole = 0; hole < holeCount_; ++hole)
      if (hole != hole_[cell]) holes[holeCount++] = holes_[hole];
    f.holes = matchHoles(holes.data(), holeCount, *toCome_);
  }
  return f;
}

}  // namespace lap
