#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

#include "game/position.h"

namespace lap {

struct SolverResult {
  std::vector<Square> moves;  // squares for the stones from the position's move number on
  ScoreState score;           // after the last of those moves
  int stonesLaid = 0;         // stones on the board at the end, of all 72
  float finalScore = 0;
  bool complete() const { return stonesLaid == kStones; }
};

struct SolveOptions {
  std::chrono::milliseconds budget{1000};
  int threads = 2;                        // 1 or 2
  size_t maxWidth = 0;                    // 0: widen the beam as long as time allows
  const std::atomic<bool>* stop = nullptr;
  std::function<void()> betweenLayers;    // called after every layer of a beam (one thread only)
};

// Searches for the placements with the highest final score: laying all 72 stones first, then
// the most points, which the Zavevos' doubling of the Bonus dominates. Beam searches of growing
// width run until the time is up (or, with a width limit, until that width was searched); the
// best game found is returned. With no legal square for the next stone the result lays nothing.
SolverResult solve(const GamePosition& position, const SolveOptions& options);
SolverResult solve(const GamePosition& position, std::chrono::milliseconds budget, int threads = 2,
                   const std::atomic<bool>* stop = nullptr);

// The greedy player: always the square that scores most now (the first such square in reading
// order), for comparison.
SolverResult playGreedy(const GamePosition& position);

}  // namespace lap
