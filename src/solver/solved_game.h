#pragma once
#include <string>

#include "game/position.h"
#include "solver/solver.h"

namespace lap {

// A solved game in the form of the saved-game files, so the game can load and replay it.
std::string solvedGameFile(float gameNumber, const GamePosition& position, const SolverResult& result);

}  // namespace lap
