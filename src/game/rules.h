#pragma once
#include <array>

#include "game/stones.h"

namespace lap {

// What a legal placement is: a match of one to four neighbours (four is a Zavevo).
enum class MatchKind { None = 0, OneWay = 1, TwoWay = 2, ThreeWay = 3, Zavevo = 4 };

struct NeighbourCounts {
  int occupied = 0;
  int samePattern = 0;       // cm
  int sameSymbol = 0;        // sm
  int patternOnly = 0;       // co: same pattern, other symbol
  int symbolOnly = 0;        // so: same symbol, other pattern
};

// Adds one neighbour's code to the counts (empty squares, 0, count nowhere).
void countNeighbour(NeighbourCounts& counts, StoneCode stone, StoneCode neighbour);

// Counts the occupied neighbours of a square (left, right, above, below; nothing off the board
// is read) against a stone.
NeighbourCounts countNeighbours(const Board& board, StoneCode stone, int column, int row);

// The decision on the counts: None when the stone may not be laid there.
MatchKind decidePlacement(const NeighbourCounts& counts);

// The score, the Bonus and the counters of a game; all values single precision, as the original.
struct ScoreState {
  float score = 0;
  float bonus = 1;
  float bonusEarned = 0;
  std::array<int, 4> matchCounters{};  // 1-way, 2-way, 3-way, Zavevo
  bool operator==(const ScoreState&) const = default;
};

// The Zavevo table: the Bonus earned after the n-th scoring Zavevo, 25 x 2^(n-1), 819200 from
// the 16th on; 0 for none.
float zavevoTableValue(int zavevos);

// Scores a legal move on an inner square; returns the number the points line shows.
float scoreMatch(ScoreState& state, MatchKind kind);

}  // namespace lap
