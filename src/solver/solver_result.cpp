/*
 * Plays a move list on a copy of the position to fill a SolverResult, and ranks results by final
 * score alone.
 */
#include "solver/solver_result.h"

namespace lap {

SolverResult resultOfMoves(const GamePosition& position, std::vector<Square> moves) {
  GamePosition played = position;
  // replay returns how many moves it took, and the list is cut to that many leading moves.
  moves.resize(static_cast<size_t>(played.replay(moves)));
  SolverResult result;
  result.moves = std::move(moves);
  result.score = played.score();
  result.stonesLaid = played.stonesOnBoard();
  result.finalScore = played.finalScore();
  return result;
}

// A strict comparison, so two equal final scores make neither result better.
bool betterResult(const SolverResult& a, const SolverResult& b) { return a.finalScore > b.finalScore; }

}  // namespace lap
