#pragma once
#include <chrono>
#include <string>

#include "solver/solver.h"

namespace lap {

// "lapidora --solve N": the best game found for Game number N in the given time, printed, and
// written as a saved game when a file is named. Returns the exit status.
int runSolveCommand(float gameNumber, std::chrono::milliseconds budget, const std::string& outPath);

// A solved game in the form of the saved-game files, so the game can load and replay it.
std::string solvedGameFile(float gameNumber, const GamePosition& position, const SolverResult& result);

}  // namespace lap
