/*
 * Values a board by how many empty inner squares the stones to come can still complete as a
 * Zavevo. Truth tables built once from decidePlacement record which combinations of side types
 * make a Zavevo. zavevoKinds, threeSidedKinds and twoSidedKinds turn a square's closed neighbours
 * into the kinds it waits for, and matchStones then gives distinct stones to the waiting squares,
 * tier by tier. featuresOf does all of this from scratch for one board. BoardOutlook does it once
 * per board in look; afterLaying then recomputes only the cell taken and its four neighbours, and
 * rematches only when one of those changes.
 */
#include "solver/evaluation.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace lap {

namespace {

// The three side types the tables enumerate. The index layouts 16 a + 4 b + c and 4 c + d stay
// inside their arrays only if each type is below 4.
constexpr SideType kMatchingTypes[3] = {kSameStone, kPatternOnly, kSymbolOnly};

// The counts of the rules for sides of the given types (all occupied).
NeighbourCounts countsOfTypes(std::initializer_list<SideType> types) {
  NeighbourCounts c;
  // A same-stone side adds to both samePattern and sameSymbol. A pattern-only or symbol-only side
  // adds to one of those and to its own counter.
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
  // There are 3^4 = 81 combinations of the three matching types, so the array holds every one even
  // if all of them make a Zavevo. Only the first count entries are filled.
  std::array<std::array<SideType, 4>, 81> types{};
  int count = 0;
};

const ZavevoSides& zavevoSides() {
  // Built on the first call by trying every combination of four matching side types against
  // decidePlacement.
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
  // The same enumeration as zavevoSides, folded by its first three types. A caller that knows
  // three sides reads every fitting fourth type at once.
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

// For two sides of the given types, the pairs of types of the two other sides that make a
// Zavevo, as bits 1 << (4 c + d); index 4 a + b.
const std::array<uint16_t, 16>& openSidesTable() {
  // Folded by the first two types. The bit 4 c + d stays within 16 bits because c and d are below
  // 4.
  static const auto table = [] {
    std::array<uint16_t, 16> t{};
    for (SideType a : kMatchingTypes)
      for (SideType b : kMatchingTypes)
        for (SideType c : kMatchingTypes)
          for (SideType d : kMatchingTypes)
            if (decidePlacement(countsOfTypes({a, b, c, d})) == MatchKind::Zavevo) t[4 * a + b] |= 1 << (4 * c + d);
    return t;
  }();
  return table;
}

const std::array<bool, kCellCount>& innerCells() {
  static const auto inner = [] {
    std::array<bool, kCellCount> cells{};
    // Indexed by cell rather than by square, for code that walks neighbouring cells.
    for (const BoardSquare& s : boardSquares()) cells[s.cell] = s.inner;
    return cells;
  }();
  return inner;
}

// The stones on the square's closed sides, in the order of kSides; how many there are.
int closedSides(const Cells& cells, int cell, const StoneKinds& kinds, int (&closed)[4]) {
  int count = 0;
  // A neighbour whose stone kinds.counts rejects is treated as open. Only the first count slots of
  // closed are written; the rest keep whatever they held.
  for (int side : kSides)
    if (kinds.counts(cells[cell + side])) closed[count++] = cells[cell + side];
  return count;
}

// A new stamp for marks by cell; when the count wraps, the old marks are cleared.
void nextStamp(uint32_t& stamp, std::array<uint32_t, kCellCount>& marks) {
  // On a wrap, every mark is reset and the stamp restarts at 1, so no mark from before the wrap
  // can equal a later stamp. Callers test marks[cell] == stamp instead of clearing the array on
  // each use.
  if (++stamp != 0) return;
  marks.fill(0);
  stamp = 1;
}

int occupiedSides(const Cells& cells, int cell, const StoneKinds& kinds) {
  int occupied = 0;
  for (int side : kSides) occupied += kinds.counts(cells[cell + side]);
  return occupied;
}


}  // namespace

// Meets in the middle. The kinds that fit each pair of types on the first two neighbours, and on
// the last two, are found once (9 pairs each). After that, each Zavevo combination costs one AND
// of two precomputed sets. The result is not limited to the kinds to come.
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

// Returns nothing unless exactly three sides are closed. The kinds narrow side by side, and a
// branch is skipped as soon as no kind to come fits the sides so far. The fitting fourth types
// come from fourthSideTable; each is turned into kinds through toCome.afterFourthSide.
KindSet threeSidedKinds(const Cells& cells, int cell, const StonesToCome& toCome, const StoneKinds& kinds) {
  int closed[4];
  if (closedSides(cells, cell, kinds, closed) != 3) return 0;
  const auto& table = fourthSideTable();
  KindSet promising = 0;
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
        promising |= second & kinds.kindsSeeing(closed[2], c) & fourth;
      }
    }
  }
  return promising;
}

// The same narrowing, for exactly two closed sides. For each pair (c, d) of types that fits the
// two open sides, a kind qualifies only if it is in both afterFourthSide[c] and
// afterFourthSide[d].
KindSet twoSidedKinds(const Cells& cells, int cell, const StonesToCome& toCome, const StoneKinds& kinds) {
  int closed[4];
  if (closedSides(cells, cell, kinds, closed) != 2) return 0;
  const auto& table = openSidesTable();
  KindSet promising = 0;
  for (SideType a : kMatchingTypes) {
    const KindSet first = kinds.kindsSeeing(closed[0], a) & toCome.kinds;
    if (first == 0) continue;
    for (SideType b : kMatchingTypes) {
      const KindSet both = first & kinds.kindsSeeing(closed[1], b);
      if (both == 0) continue;
      KindSet open = 0;
      for (uint16_t need = table[4 * a + b]; need != 0; need &= need - 1) {
        // The mask's set bits are read lowest first. For example, bit 9 gives c = 9 / 4 = 2 and d
        // = 9 % 4 = 1.
        const int pair = std::countr_zero(need);
        open |= toCome.afterFourthSide[pair / 4] & toCome.afterFourthSide[pair % 4];
      }
      promising |= both & open;
    }
  }
  return promising;
}

// squares holds all tiers back to back, tier 0 first, with the lengths given by tierSizes. kindOf
// records each square's matched kind, or -1 for none. used counts the stones of each kind handed
// out, and toCome.count bounds it.
TierCounts matchStones(const KindSet* squares, const TierCounts& tierSizes, const StonesToCome& toCome) {
  const int count = tierSizes[0] + tierSizes[1] + tierSizes[2];
  std::array<int8_t, 3 * kBoardSquares> kindOf;
  std::fill_n(kindOf.begin(), count, -1);
  std::array<uint8_t, 64> used{};
  KindSet available = toCome.kinds;  // kinds with a stone not yet matched
  KindSet visited = 0;
  // Kuhn's augmenting paths: a square takes a kind with a stone left, or one whose square can
  // move on to another kind (its stone then passes to this square). A matched square stays
  // matched, so the first ones keep theirs. Most squares find a free kind at once.
  auto augment = [&](auto&& self, int square) -> bool {
    if (const KindSet free = squares[square] & available; free != 0) {
      const int kind = std::countr_zero(free);
      // Once the last stone of a kind is handed out, that kind leaves available. A later square
      // can then get it only by displacing a square that holds it.
      if (++used[kind] == toCome.count[kind]) available &= ~kindBit(kind);
      kindOf[square] = static_cast<int8_t>(kind);
      return true;
    }
    // visited is reset only for each top-level square. A kind already tried in this search is not
    // tried again along another path, which bounds the recursion.
    for (KindSet left = squares[square] & ~visited; left != 0; left &= left - 1) {
      const int kind = std::countr_zero(left);
      visited |= kindBit(kind);
      for (int other = 0; other < count; ++other) {
        // When a square holding this kind can move to another kind, its stone passes to this
        // square. used is unchanged, because the stone only changes square.
        if (kindOf[other] != kind || !self(self, other)) continue;
        kindOf[square] = static_cast<int8_t>(kind);
        return true;
      }
    }
    return false;
  };
  TierCounts matched{};
  // Squares are tried strictly in tier order. An augmenting path never unmatches anyone, so each
  // earlier tier's count stays at its most while later tiers are filled.
  for (int tier = 0, square = 0; tier < kWaitingTiers; ++tier)
    for (int end = square + tierSizes[tier]; square < end; ++square) {
      visited = 0;
      matched[tier] += augment(augment, square);
    }
  return matched;
}

// Works from scratch. shapeOf gives the shape, and then every empty inner square with at least two
// closed sides is classified by how many sides are closed, and the squares are matched.
Features featuresOf(const Cells& cells, const ScoreState& score, int passes, const StonesToCome& toCome,
                    const StoneKinds& kinds) {
  Features f;
  f.zavevos = score.matchCounters[3];
  f.points = (score.score - score.bonusEarned) / score.bonus;
  const ShapeCounts shape = shapeOf(cells, passes, f.zavevos, toCome, kinds);
  f.passes = shape.passes;
  f.sharedSides = shape.sharedSides;
  f.edgeSides = shape.edgeSides;
  f.deadSides = shape.deadSides;
  std::array<std::array<KindSet, kBoardSquares>, kWaitingTiers> tiers{};
  TierCounts sizes{};
  for (const BoardSquare& s : boardSquares()) {
    f.stones += cells[s.cell] != 0;
    if (cells[s.cell] != 0 || !s.inner) continue;
    const int occupied = occupiedSides(cells, s.cell, kinds);
    // Holes are masked by toCome.kinds here. The three- and two-sided functions already limit
    // themselves to kinds to come.
    const KindSet waits = occupied == 4   ? zavevoKinds(cells, s.cell, kinds) & toCome.kinds
                          : occupied == 3 ? threeSidedKinds(cells, s.cell, toCome, kinds)
                          : occupied == 2 ? twoSidedKinds(cells, s.cell, toCome, kinds)
                                          : 0;
    if (waits == 0) continue;
    // Four closed sides give tier 0 (kHoleTier), three give tier 1 and two give tier 2.
    const int tier = 4 - occupied;
    tiers[tier][sizes[tier]++] = waits;
  }
  // Concatenated tier after tier, which is the layout matchStones expects alongside sizes.
  std::array<KindSet, 3 * kBoardSquares> waiting;
  std::copy_n(tiers[0].begin(), sizes[0], waiting.begin());
  std::copy_n(tiers[1].begin(), sizes[1], waiting.begin() + sizes[0]);
  std::copy_n(tiers[2].begin(), sizes[2], waiting.begin() + sizes[0] + sizes[1]);
  const TierCounts matched = matchStones(waiting.data(), sizes, toCome);
  f.holes = matched[kHoleTier];
  f.threeSided = matched[kThreeSidedTier];
  f.twoSided = matched[kTwoSidedTier];
  return f;
}

KindSet BoardOutlook::holeFits(const Cells& cells, int cell) {
  uint32_t sides = 0;
  for (int side : kSides) sides = sides << 8 | cells[cell + side];
  // Multiplying by 0x9E3779B1 and keeping the top 12 bits gives an index from 0 to 4095 into a
  // direct-mapped cache. A different key that lands on the same slot replaces the entry. The
  // result does not depend on the stones to come, which callers mask in.
  CachedFits& cached = fitsCache_[(sides * 0x9E3779B1u) >> 20];
  if (cached.sides != sides) cached = {sides, zavevoKinds(cells, cell, kinds_)};
  return cached.fits;
}

KindSet BoardOutlook::threeSidedFits(const Cells& cells, int cell) {
  // What a square waits for does not depend on which side is open or on the order of the others.
  int closed[4] = {};
  // Callers pass only squares with three closed sides; threeSidedKinds itself returns 0 otherwise.
  closedSides(cells, cell, kinds_, closed);
  // Three compare-swaps sort the stones in ascending order, so any order of the same stones gives
  // one key. For example, 7, 2, 5 becomes 2, 5, 7.
  if (closed[0] > closed[1]) std::swap(closed[0], closed[1]);
  if (closed[1] > closed[2]) std::swap(closed[1], closed[2]);
  if (closed[0] > closed[1]) std::swap(closed[0], closed[1]);
  const uint32_t key =
      static_cast<uint32_t>(closed[0]) << 16 | static_cast<uint32_t>(closed[1]) << 8 | static_cast<uint32_t>(closed[2]);
  CachedSides& cached = threeSidedCache_[(key * 0x9E3779B1u) >> 20];
  // The entry is also keyed by toComeLooks_, because the kinds depend on the stones to come.
  if (cached.sides != key || cached.look != toComeLooks_)
    cached = {key, toComeLooks_, threeSidedKinds(cells, cell, *toCome_, kinds_)};
  return cached.fits;
}

KindSet BoardOutlook::twoSidedFits(const Cells& cells, int cell) {
  int closed[4] = {};
  closedSides(cells, cell, kinds_, closed);
  // The smaller stone is packed first, so the key ignores which two sides are closed and in what
  // order.
  const uint32_t key = static_cast<uint32_t>(std::min(closed[0], closed[1])) << 8 | static_cast<uint32_t>(std::max(closed[0], closed[1]));
  CachedSides& cached = twoSidedCache_[(key * 0x9E3779B1u) >> 20];
  if (cached.sides != key || cached.look != toComeLooks_)
    cached = {key, toComeLooks_, twoSidedKinds(cells, cell, *toCome_, kinds_)};
  return cached.fits;
}

void BoardOutlook::setMatched(Features& f, const TierCounts& matched) const {
  f.holes = matched[kHoleTier];
  f.threeSided = matched[kThreeSidedTier];
  f.twoSided = matched[kTwoSidedTier];
}

void BoardOutlook::look(const Cells& cells, SquareSet taken, SquareSet counted, const StonesToCome& toCome,
                        int passes) {
  // A private copy. afterLaying puts one stone into it at a time and then takes it back out.
  cells_ = cells;
  nextStamp(lookStamp_, waitingAt_);
  // lookStamp_ is 1 after the first look and after every wrap. deadAt_ uses the same stamp, so it
  // is cleared at those points too.
  if (lookStamp_ == 1) deadAt_.fill(0);
  // The three- and two-sided caches hold only for the StonesToCome object they were filled for. A
  // different object starts a new generation; passing the same object again keeps the caches.
  if (toCome_ != &toCome) ++toComeLooks_;
  toCome_ = &toCome;
  if (shape_) deadSquares_.setStonesToCome(toCome);
  waitingCount_ = {};
  frontierSize_ = 0;
  base_ = Features{};
  closure_.fill(0);
  // taken is counted in two 64-bit halves.
  base_.stones = std::popcount(static_cast<uint64_t>(taken)) + std::popcount(static_cast<uint64_t>(taken >> 64));
  if (shape_) {
    base_.passes = passes;
    base_.sharedSides = sharedSides(counted);
    base_.edgeSides = edgeSides(counted);
  }
  const auto& squares = boardSquares();
  const Neighbourhood around = neighbourhood(counted);
  // Each empty square next to a counted stone joins the frontier. closure_ records how many
  // counted stones close it, taken from the neighbourhood's four, three and two sets, or 1
  // otherwise.
  for (SquareSet left = around.any & ~taken; left != 0; left &= left - 1) {
    const int q = lowestSquare(left);
    const SquareSet bit = squareBit(q);
    const int cell = squares[q].cell;
    closure_[cell] = (around.four & bit) != 0 ? 4 : (around.three & bit) != 0 ? 3 : (around.two & bit) != 0 ? 2 : 1;
    frontier_[frontierSize_++] = static_cast<uint8_t>(q);
    if (shape_ && deadSquares_.dead(cells, cell)) {
      deadAt_[cell] = lookStamp_;
      // A dead square contributes one dead side for each of its closed sides.
      base_.deadSides += closure_[cell];
    }
  }
  const SquareSet open = ~taken & innerSquareSet();
  auto collect = [&](SquareSet set, int tier, auto fits) {
    for (SquareSet left = set & open; left != 0; left &= left - 1) {
      const int cell = squares[lowestSquare(left)].cell;
      const KindSet kinds = fits(cell);
      if (kinds == 0) continue;
      waiting_[tier][waitingCount_[tier]++] = {cell, kinds};
      waitingAt_[cell] = lookStamp_;
    }
  };
  // Holes are filtered by toCome.kinds here because holeFits caches results that do not depend on
  // the stones to come.
  collect(around.four, kHoleTier, [&](int cell) { return holeFits(cells, cell) & toCome.kinds; });
  collect(around.three, kThreeSidedTier, [&](int cell) { return threeSidedFits(cells, cell); });
  if (twoSided_) collect(around.two, kTwoSidedTier, [&](int cell) { return twoSidedFits(cells, cell); });
  std::array<KindSet, 3 * kBoardSquares> waiting;
  int count = 0;
  for (int tier = 0; tier < kWaitingTiers; ++tier)
    for (int i = 0; i < waitingCount_[tier]; ++i) waiting[count++] = waiting_[tier][i].kinds;
  // This is the base matching that every afterLaying starts from.
  setMatched(base_, matchStones(waiting.data(), waitingCount_, toCome));
}

Features BoardOutlook::afterPass(const ScoreState& score) const {
  Features f = afterMove(score);
  // shape_ converts to 1 or 0, so a pass is added only when the shape is counted.
  f.passes += shape_;
  return f;
}

Features BoardOutlook::afterMove(const ScoreState& score) const {
  Features f = base_;
  f.zavevos = score.matchCounters[3];
  f.points = (score.score - score.bonusEarned) / score.bonus;
  return f;
}

Features BoardOutlook::afterLaying(int cell, int stone, const ScoreState& score) {
  // Starts from the base measures and adjusts only what the cell taken and its four neighbours
  // change. The cell must be empty on the board looked at, because cells_[cell] is reset to 0
  // afterwards.
  Features f = afterMove(score);
  f.stones += stone != 0;
  // The squares whose closure changes, the one taken and its free inner neighbours, and what
  // they wait for now.
  std::array<std::array<KindSet, 4>, kWaitingTiers> changedKinds;
  TierCounts changedCount{};
  nextStamp(changeStamp_, changedAt_);
  changedAt_[cell] = changeStamp_;
  // If the cell taken was itself waiting, the base matching no longer holds, even when nothing
  // else changes.
  bool waitedOn = waitingAt_[cell] == lookStamp_;
  // A stone that kinds_ does not count closes no side, so only the cell's own waiting can change.
  if (kinds_.counts(stone)) {
    const auto& inner = innerCells();
    cells_[cell] = static_cast<uint8_t>(stone);
    if (shape_) {
      // The square taken no longer counts as dead, its free neighbours are closed on one more side.
      f.sharedSides += closure_[cell];
      f.edgeSides += edgeSides(cell);
      if (deadAt_[cell] == lookStamp_) f.deadSides -= closure_[cell];
      for (int side : kSides) {
        const int next = cell + side;
        if (cells_[next] != 0 || !isBoardCell(next)) continue;
        if (deadAt_[next] == lookStamp_) f.deadSides -= closure_[next];
        // With the stone laid, the neighbour has one more closed side than closure_ recorded.
        // closure_ is 0 for cells off the frontier, so a neighbour with no other counted stone
        // gets 1.
        if (deadSquares_.dead(cells_, next)) f.deadSides += closure_[next] + 1;
      }
    }
    for (int i = 0; i < 4; ++i) {
      const int next = cell + kSides[i];
      if (cells_[next] != 0 || !inner[next]) continue;
      const int occupied = closure_[next] + 1;
      // Below this threshold, the neighbour did not wait before and does not wait now, so it stays
      // out of the rematch.
      if (occupied < (twoSided_ ? 2 : 3)) continue;
      changedAt_[next] = changeStamp_;
      waitedOn = waitedOn || waitingAt_[next] == lookStamp_;
      // For example, a neighbour that had two closed sides now has three. Its old tier-2 entry is
      // dropped through changedAt_, and its new kinds go to tier 1.
      const KindSet fits = occupied == 4   ? holeFits(cells_, next) & toCome_->kinds
                           : occupied == 3 ? threeSidedFits(cells_, next)
                                           : twoSidedFits(cells_, next);
      const int tier = 4 - occupied;
      // A cell has at most four neighbours, so four slots per tier are enough.
      if (fits != 0) changedKinds[tier][changedCount[tier]++] = fits;
    }
    // Restores cells_ to the board looked at, ready for the next move to be valued.
    cells_[cell] = 0;
  }
  // Nothing waits differently: the matching stays as it was.
  if (!waitedOn && changedCount == TierCounts{}) return f;
  std::array<KindSet, 3 * kBoardSquares> waiting;
  TierCounts sizes{};
  int count = 0;
  for (int tier = 0; tier < kWaitingTiers; ++tier) {
    const int start = count;
    for (int i = 0; i < waitingCount_[tier]; ++i)
      if (changedAt_[waiting_[tier][i].cell] != changeStamp_) waiting[count++] = waiting_[tier][i].kinds;
    for (int i = 0; i < changedCount[tier]; ++i) waiting[count++] = changedKinds[tier][i];
    sizes[tier] = count - start;
  }
  setMatched(f, matchStones(waiting.data(), sizes, *toCome_));
  return f;
}

}  // namespace lap
