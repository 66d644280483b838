#include "solver/solver_result.h"

namespace lap {

int playMoves(GamePosition& position, const std::vector<SolverMove>& moves) {
  int played = 0;
  for (const SolverMove& move : moves) {
    if (!position.hasCurrentStone()) break;
    if (!move) position.pass();
    else if (!position.lay(*move)) break;
    ++played;
  }
  return played;
}

SolverResult resultOfMoves(const GamePosition& position, std::vector<SolverMove> moves) {
  GamePosition played = position;
  moves.resize(static_cast<size_t>(playMoves(played, moves)));
  SolverResult result;
  result.moves = std::move(moves);
  result.score = played.score();
  result.stonesLaid = played.stonesOnBoard();
  result.finalScore = played.finalScore();
  return result;
}

bool betterResult(const SolverResult& a, const SolverResult& b) { return a.finalScore > b.finalScore; }

}  // namespace lap
