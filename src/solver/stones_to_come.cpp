/*
 * Summarises, for each move number, the dealt stones still to come. For each move it records their
 * count per kind, the set of kinds present, and, for each side type, the kinds that can still get
 * a fitting fourth neighbour. The deal is walked backwards, so each entry copies the next one and
 * adds a single stone.
 */
#include "solver/stones_to_come.h"

#include <algorithm>

namespace lap {

std::vector<StonesToCome> stonesToComeAfterEachMove(const Deal& deal, const StoneKinds& kinds) {
  const int kindCount = std::min(kinds.count(), 64);
  std::array<int, StoneKinds::kMaxKinds> last{};
  // After this loop, last[k] is the highest deal index of kind k.
  for (int i = 1; i <= kStones; ++i) last[kinds.kindOf(deal[i])] = i;
  std::vector<StonesToCome> after(kStones + 1);
  std::array<int, StoneKinds::kMaxKinds> first{};
  // Entry 72 keeps all-zero counts; each earlier entry adds stone move + 1.
  for (int move = kStones; move >= 0; --move) {
    StonesToCome& toCome = after[move];
    if (move < kStones) {
      toCome.count = after[move + 1].count;
      const int kind = kinds.kindOf(deal[move + 1]);
      if (kind != 0) {
        ++toCome.count[kind];
        // Because the walk runs backwards, first[kind] ends as the earliest index of that kind
        // after the move.
        first[kind] = move + 1;
      }
    }
    for (int kind = 1; kind < kindCount; ++kind) {
      if (toCome.count[kind] == 0) continue;
      toCome.kinds |= kindBit(kind);
      // The same stone again needs its second copy; another kind must come before the last one.
      if (toCome.count[kind] >= 2) toCome.afterFourthSide[kSameStone] |= kindBit(kind);
      for (int other = 1; other < kinds.count(); ++other) {
        // A kind counts only if its first stone still to come is no later than this kind's last
        // stone. For example, a last stone at 30 skips a kind whose first stone comes at 40.
        if (other == kind || toCome.count[other] == 0 || first[other] > last[kind]) continue;
        const SideType type = kinds.sideType(kind, other);
        if (type == kPatternOnly || type == kSymbolOnly) toCome.afterFourthSide[type] |= kindBit(kind);
      }
    }
  }
  return after;
}

}  // namespace lap
