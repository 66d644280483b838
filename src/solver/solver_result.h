#pragma once
#include <optional>
#include <vector>

#include "game/position.h"

namespace lap {

// One move of a solved game: the square the stone is laid on, or nothing when it is passed on.
using SolverMove = std::optional<Square>;

struct SolverResult {
  std::vector<SolverMove> moves;  // for the stones from the position's move number on
  ScoreState score;               // after the last of those moves
  int stonesLaid = 0;             // stones on the board at the end, of all 72
  float finalScore = 0;
  bool complete() const { return stonesLaid == kStones; }
};

// Plays the moves on the position through the game's rules; stops at the first refused lay.
// Returns how many moves were played.
int playMoves(GamePosition& position, const std::vector<SolverMove>& moves);

// The result of playing the moves on the position (only the moves the rules accept are kept).
SolverResult resultOfMoves(const GamePosition& position, std::vector<SolverMove> moves);

// The better of two results: the higher final score.
bool betterResult(const SolverResult& a, const SolverResult& b);

}  // namespace lap
