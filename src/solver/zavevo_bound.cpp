/*
 * Counts the stones of a deal that could be Zavevos at all and caps the count at kMostZavevos. For
 * each stone, it tries every way that four of the earlier dealt stones could surround it.
 */
#include "solver/zavevo_bound.h"

#include <algorithm>

#include "game/rules.h"

namespace lap {

namespace {

// Whether four of the given stones may surround `stone` as a Zavevo, by the rules.
bool canBeZavevo(StoneCode stone, const Deal& deal, int before) {
  int same = 0, patternOnly = 0, symbolOnly = 0;
  for (int i = 1; i < before; ++i) {
    NeighbourCounts c;
    countNeighbour(c, stone, deal[i]);
    same += c.samePattern != 0 && c.sameSymbol != 0;
    patternOnly += c.patternOnly;
    symbolOnly += c.symbolOnly;
  }
  // Tries each split a + b + c = 4 that the tallies allow. With same 0, patternOnly 2 and
  // symbolOnly 1, every b leaves c at 2 or more, so the function returns false.
  for (int a = 0; a <= std::min(same, 4); ++a)
    for (int b = 0; b <= std::min(patternOnly, 4 - a); ++b) {
      const int c = 4 - a - b;
      if (c > symbolOnly) continue;
      const NeighbourCounts counts{4, a + b, a + c, b, c};
      if (decidePlacement(counts) == MatchKind::Zavevo) return true;
    }
  return false;
}

}  // namespace

int zavevoBound(const Deal& deal) {
  int possible = 0;
  for (int move = kFirstPossibleZavevo; move <= kStones; ++move)
    possible += deal[move] > 0 && canBeZavevo(deal[move], deal, move);
  return std::min(kMostZavevos, possible);
}

}  // namespace lap
