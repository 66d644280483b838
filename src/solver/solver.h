#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "game/position.h"
#include "solver/solver_result.h"

namespace lap {

struct SolveOptions {
  // Positions each search thread evaluates; the same number gives the same game on every run.
  // 0: the search goes by CPU time instead.
  uint64_t positions = 0;
  std::chrono::milliseconds cpuTime{1000};  // CPU time of each search thread
  int threads = 2;                          // 1 or 2
  // The widest beam, in positions. About 1.1 KB a position, for its boards, candidates and the
  // moves kept to trace the game back: two threads at the default width take 440 MB.
  size_t largestWidth = 200000;
  // Set from outside, ends the search at once with the best game found so far.
  const std::atomic<bool>* stop = nullptr;
  // Whether the second half of each thread's budget searches the ends of the beams' game again
  // (endgame_search.h); without, the beams take it all.
  bool endgames = true;
};

// Searches for the moves with the highest final score: beam searches valued in Zavevos, in each
// thread first a narrow beam that measures what a move costs, then one as wide as the budget
// allows, then the ends of the best game again with wider beams; the two threads' beams differ in
// how many children of one position go on. Passing a stone on is a move like laying it.
SolverResult solve(const GamePosition& position, const SolveOptions& options);

// The search of one of solve's threads: shape 0 or 1, with the positions or time of one thread.
// A front end whose program has no threads runs the two elsewhere (a page's workers) and takes
// the better as solve does.
constexpr int kSearchShapes = 2;
SolverResult searchShape(const GamePosition& position, const SolveOptions& options, int shape);
// The game solve takes of its threads' results: the higher final score, the first on a tie.
SolverResult bestOfShapes(const std::vector<SolverResult>& results);

// The greedy player: always the square that scores most now (the first such square in reading
// order), for comparison; it stops where the stone fits nowhere.
SolverResult playGreedy(const GamePosition& position);

}  // namespace lap
