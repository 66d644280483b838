/*
 * Solves one numbered deal from its start within a CPU-time or position budget, prints the result
 * beside the deal's Zavevo ceiling, and can write the game as a saved file; it returns 0, or 1
 * when that write fails.
 */
#include "shell/solve_command.h"

#include <cstdio>

#include "platform/disk/files.h"
#include "solver/solved_game.h"
#include "solver/solver.h"
#include "solver/zavevo_bound.h"

namespace lap {

int runSolveCommand(float gameNumber, double cpuSeconds, uint64_t positions, const std::string& outPath) {
  const GamePosition position = numberedGame(gameNumber);
  SolveOptions options;
  // Fractions of a millisecond are dropped: 2.5 seconds become 2500 ms, 0.0004 seconds become 0.
  options.cpuTime = std::chrono::milliseconds(static_cast<long long>(cpuSeconds * 1000));
  options.positions = positions;
  const SolverResult result = solve(position, options);
  std::printf("Game number: %g\nFinal score: %.0f\nStones laid: %d of %d\nZavevos: %d (no game of this deal has more than %d)\n",
              static_cast<double>(gameNumber), static_cast<double>(result.finalScore), result.stonesLaid, kStones,
              result.score.matchCounters[3], zavevoBound(position.deal()));
  if (outPath.empty()) return 0;
  const int error = FileSystem(".").replaceFile(outPath, solvedGameFile(gameNumber, position, result));
  if (error != 0) {
    std::fprintf(stderr, "lapidora: cannot write %s (error %d)\n", outPath.c_str(), error);
    return 1;
  }
  std::printf("Written to %s: load it with menu choice 6 and replay it with F1.\n", outPath.c_str());
  return 0;
}

}  // namespace lap
