#pragma once
#include <vector>

#include "game/position.h"

namespace lap {

struct SolverResult {
  // Where the stones from the position's move number on are laid; kPassedSquare passes one on.
  std::vector<Square> moves;
  ScoreState score;               // after the last of those moves
  int stonesLaid = 0;             // stones on the board at the end, of all 72
  float finalScore = 0;
  bool complete() const { return stonesLaid == kStones; }
};

// The result of playing the moves on the position by the game's rules (only the moves the rules
// accept are kept).
SolverResult resultOfMoves(const GamePosition& position, std::vector<Square> moves);

// The better of two results: the higher final score.
bool betterResult(const SolverResult& a, const SolverResult& b);

}  // namespace lap
