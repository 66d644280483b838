#pragma once
#include <cstdint>
#include <string>

namespace lap {

// "lapidora --solve N": the best game found for Game number N, printed with the most Zavevos any
// game can have, and written as a saved game when a file is named. The search takes the given
// CPU seconds in each of its threads, or, when `positions` is not 0, evaluates that many
// positions in each thread (the same game on every run). Returns the exit status.
int runSolveCommand(float gameNumber, double cpuSeconds, uint64_t positions, const std::string& outPath);

}  // namespace lap
