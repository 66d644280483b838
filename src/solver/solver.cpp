#include "solver/solver.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "solver/beam_search.h"

namespace lap {

namespace {

// The first beam only measures what a move costs (and gives a game at once).
constexpr size_t kProbeWidth = 16;
// About 1.1 KB a position of the beam, for its boards, candidates and the moves kept to trace the
// game back: two threads at this width took 440 MB.
constexpr size_t kLargestWidth = 200000;

// How many children of one position go on: three in the first thread, four in the second, so
// the two beams differ; a thread whose budget outlasts its widest beam goes on with two more.
size_t childrenPerPosition(int thread, int round) { return static_cast<size_t>(3 + thread + 2 * round); }

SolverResult searchThread(const SearchSetup& setup, int thread, SearchBudget budget, const SolveOptions& options) {
  const EvaluationWeights weights;
  BeamSearch probe(setup, weights, budget, options.betweenLayers);
  SolverResult best = resultOfMoves(setup.position, probe.run({kProbeWidth, nullptr, 0, childrenPerPosition(thread, 0)}));
  CostProfile profile = probe.profile();
  for (int round = 0; !budget.exhausted(); ++round) {
    BeamSearch search(setup, weights, budget, options.betweenLayers);
    const BeamWidth width{0, &profile, kLargestWidth, childrenPerPosition(thread, round)};
    const SolverResult result = resultOfMoves(setup.position, search.run(width));
    if (betterResult(result, best)) best = result;
    profile = search.profile();
  }
  return best;
}

}  // namespace

SolverResult solve(const GamePosition& position, const SolveOptions& options) {
  if (!position.hasCurrentStone()) return resultOfMoves(position, {});
  const SearchSetup setup(position);
  const int threads = options.betweenLayers ? 1 : std::clamp(options.threads, 1, 2);
  auto budget = [&options] {
    return options.positions != 0 ? SearchBudget::positions(options.positions, options.stop)
                                  : SearchBudget::cpuTime(options.cpuTime, options.stop);
  };
  std::vector<SolverResult> results(static_cast<size_t>(threads));
  std::vector<std::thread> workers;
  for (int t = 1; t < threads; ++t)
    workers.emplace_back([&, t] { results[static_cast<size_t>(t)] = searchThread(setup, t, budget(), options); });
  results[0] = searchThread(setup, 0, budget(), options);
  for (auto& worker : workers) worker.join();
  SolverResult best = results[0];
  for (const SolverResult& r : results)
    if (betterResult(r, best)) best = r;
  return best;
}

SolverResult playGreedy(const GamePosition& position) {
  GamePosition played = position;
  std::vector<Square> moves;
  for (;;) {
    float bestPoints = -1;
    Square bestSquare{};
    for (const Square& square : played.legalSquares()) {
      GamePosition tried = played;
      tried.lay(square);
      const float points = tried.score().score - played.score().score;
      if (points > bestPoints) {
        bestPoints = points;
        bestSquare = square;
      }
    }
    if (bestPoints < 0) break;
    played.lay(bestSquare);
    moves.push_back(bestSquare);
  }
  return resultOfMoves(position, moves);
}

}  // namespace lap
