#pragma once
#include <chrono>
#include <string>

namespace lap {

// "lapidora --solve N": the best game found for Game number N in the given time, printed, and
// written as a saved game when a file is named. Returns the exit status.
int runSolveCommand(float gameNumber, std::chrono::milliseconds budget, const std::string& outPath);

}  // namespace lap
