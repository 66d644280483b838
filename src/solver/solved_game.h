#pragma once
#include <string>

#include "game/position.h"
#include "solver/solver_result.h"

namespace lap {

// A solved game in the form of the saved-game files, so the game can load and replay it; a
// passed stone has 0 0 for its square, as in the game's own saves.
std::string solvedGameFile(float gameNumber, const GamePosition& position, const SolverResult& result);

}  // namespace lap
