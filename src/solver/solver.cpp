#include "solver/solver.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "solver/beam_search.h"
#include "solver/endgame_search.h"

namespace lap {

namespace {

// The first beam only measures what a move costs (and gives a game at once).
constexpr size_t kProbeWidth = 16;
// What each of the two threads searches with. They differ, so that together they find more than
// either twice as long: the first keeps three children of one position and values squares closed
// on two sides at nothing (it evaluates a quarter more positions in the time), the second keeps
// four and values them.
struct SearchShape {
  size_t perParent;
  EvaluationWeights weights;
};
const SearchShape kShapes[kSearchShapes] = {{3, {.twoSided = 0}}, {4, {.twoSided = 0.05}}};

// A thread stops its beams once this many in a row found no better game.
constexpr int kBeamsWithoutChange = 2;
// The part of a thread's budget its beams take before the ends of their game are searched again.
constexpr double kBeamsPart = 0.5;

// The probe, then beams as wide as the budget allows, each keeping two more children of one
// position than the one before, until the budget is spent, a beam has seen every game left or
// the best game has not changed for a while.
SolverResult searchBeams(const SearchSetup& setup, const SearchShape& shape, size_t largestWidth, SearchBudget& budget,
                         bool& complete) {
  BeamSearch probe(setup, shape.weights, budget);
  SolverResult best = resultOfMoves(setup.position, probe.run({kProbeWidth, nullptr, 0, shape.perParent}));
  CostProfile profile = probe.profile();
  complete = probe.complete();
  for (int round = 0, unchanged = 0; !complete && unchanged < kBeamsWithoutChange && !budget.exhausted(); ++round) {
    BeamSearch search(setup, shape.weights, budget);
    const BeamWidth width{0, &profile, largestWidth, shape.perParent + 2 * static_cast<size_t>(round)};
    const SolverResult result = resultOfMoves(setup.position, search.run(width));
    unchanged = betterResult(result, best) ? 0 : unchanged + 1;
    if (unchanged == 0) best = result;
    profile = search.profile();
    complete = search.complete();
  }
  return best;
}

SearchBudget budgetOf(const SolveOptions& options) {
  return options.positions != 0 ? SearchBudget::positions(options.positions, options.stop)
                                : SearchBudget::cpuTime(options.cpuTime, options.stop);
}

// The beams with a part of the budget, then the ends of their game again with the rest.
SolverResult searchThread(const SearchSetup& setup, int index, const SolveOptions& options) {
  const SearchShape& shape = kShapes[index];
  SearchBudget budget = budgetOf(options);
  SearchBudget beams = options.endgames ? budget.part(kBeamsPart) : budget;
  bool complete = false;
  const SolverResult best = searchBeams(setup, shape, options.largestWidth, beams, complete);
  if (!options.endgames || complete) return best;
  budget.spend(beams.spent());
  EndgameSearchShape endgames;
  endgames.largestWidth = options.largestWidth;
  return searchEndgames(setup, shape.weights, endgames, best, budget);
}

}  // namespace

SolverResult searchShape(const GamePosition& position, const SolveOptions& options, int shape) {
  if (!position.hasCurrentStone()) return resultOfMoves(position, {});
  const int index = std::clamp(shape, 0, kSearchShapes - 1);
  return searchThread(SearchSetup(position), index, options);
}

SolverResult bestOfShapes(const std::vector<SolverResult>& results) {
  SolverResult best = results.front();
  for (const SolverResult& r : results)
    if (betterResult(r, best)) best = r;
  return best;
}

SolverResult solve(const GamePosition& position, const SolveOptions& options) {
  if (!position.hasCurrentStone()) return resultOfMoves(position, {});
  const SearchSetup setup(position);
  const int threads = std::clamp(options.threads, 1, kSearchShapes);
  std::vector<SolverResult> results(static_cast<size_t>(threads));
  // Where no thread can be started, the second search runs after the first: with a number of
  // positions the game is the same.
  std::thread worker;
  if (threads == 2) {
    try {
      worker = std::thread([&] { results[1] = searchThread(setup, 1, options); });
    } catch (const std::system_error&) {
    }
  }
  results[0] = searchThread(setup, 0, options);
  if (worker.joinable()) worker.join();
  else if (threads == 2) results[1] = searchThread(setup, 1, options);
  return bestOfShapes(results);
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
