/*
 * Decides whether a stone may be laid by counting the occupied neighbours beside its square and
 * how each one matches it in pattern and symbol, then scores a legal move. countNeighbours passes
 * the four sides through countNeighbour into one NeighbourCounts, and decidePlacement turns those
 * counts into a MatchKind equal to the number of occupied sides, or None. scoreMatch adds points
 * scaled by the Bonus held in ScoreState and keeps the current Zavevo table value inside the
 * score.
 */
#include "game/rules.h"

#include <algorithm>

namespace lap {

void countNeighbour(NeighbourCounts& counts, StoneCode stone, StoneCode neighbour) {
  // Empty squares, off-board squares (read as 0) and any negative code add nothing to any count.
  if (neighbour <= 0) return;
  ++counts.occupied;
  const bool samePattern = patternPartOf(neighbour) == patternPartOf(stone);
  const bool sameSymbol = symbolOf(neighbour) == symbolOf(stone);
  counts.samePattern += samePattern;
  counts.sameSymbol += sameSymbol;
  // A neighbour matching in both pattern and symbol raises samePattern and sameSymbol but neither
  // only-count. For stone 25, neighbour 23 adds to samePattern and patternOnly.
  counts.patternOnly += samePattern && !sameSymbol;
  counts.symbolOnly += sameSymbol && !samePattern;
}

NeighbourCounts countNeighbours(const Board& board, StoneCode stone, int column, int row) {
  NeighbourCounts counts;
  const Square sides[4] = {{column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
  for (const Square& side : sides) countNeighbour(counts, stone, board.at(side.column, side.row));
  return counts;
}

MatchKind decidePlacement(const NeighbourCounts& c) {
  const int cm = c.samePattern, sm = c.sameSymbol, co = c.patternOnly, so = c.symbolOnly;
  bool legal = false;
  switch (c.occupied) {
    case 1: legal = cm == 1 || so == 1 || co == 1 || sm == 1; break;
    // For stone 25, neighbours 23 and 45 give cm 1 and so 1, so the move is legal.
    case 2: legal = (cm >= 1 && so >= 1) || (sm >= 1 && co >= 1); break;
    case 3:
      legal = (cm == 2 && so == 1) || (cm == 1 && so == 2) || (sm == 1 && co == 2) || (sm == 2 && co == 1);
      break;
    case 4: legal = (sm == 2 && co == 2) || (cm == 2 && so == 2); break;
    default: break;
  }
  // The cast holds because the enum values 1-4 equal the occupied counts.
  return legal ? static_cast<MatchKind>(c.occupied) : MatchKind::None;
}

float zavevoTableValue(int zavevos) {
  if (zavevos <= 0) return 0;
  float value = 25;
  // Doubles once for each Zavevo from the second to the sixteenth: 3 gives 25 x 2 x 2 = 100, and
  // 20 stops at 25 x 2^15 = 819200.
  for (int n = 2; n <= std::min(zavevos, 16); ++n) value *= 2;
  return value;
}

float scoreMatch(ScoreState& s, MatchKind kind) {
  switch (kind) {
    case MatchKind::OneWay:
      s.score += 1 * s.bonus;
      ++s.matchCounters[0];
      return 1 * s.bonus;
    case MatchKind::TwoWay:
      s.score += 2 * s.bonus;
      ++s.matchCounters[1];
      return 2 * s.bonus;
    case MatchKind::ThreeWay:
      s.score += 4 * s.bonus;
      ++s.matchCounters[2];
      return 4 * s.bonus;
    case MatchKind::Zavevo:
      s.score += 8 * s.bonus;
      ++s.matchCounters[3];
      s.bonus *= 2;
      // The score always holds exactly one table value: that of the latest Zavevo.
      s.score -= s.bonusEarned;
      s.bonusEarned = zavevoTableValue(s.matchCounters[3]);
      s.score += s.bonusEarned;
      return 8 * s.bonus;
    case MatchKind::None:
      break;
  }
  return 0;
}

}  // namespace lap
