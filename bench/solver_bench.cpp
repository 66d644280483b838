// The solver's figures: completion over Game numbers 1-1000 at 1 s each, the best score for Game
// number 183 at 1, 10 and 60 s, and the mean final score over Game numbers 1-100 at 10 s next to
// the greedy player. These take long: run them one by one with --benchmark_filter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "solver/solver.h"

namespace {

using std::chrono::milliseconds;

void solverCompletion1000(benchmark::State& state) {
  for (auto _ : state) {
    int complete = 0;
    double worstOverrun = 0;
    for (int number = 1; number <= 1000; ++number) {
      const auto started = std::chrono::steady_clock::now();
      const lap::SolverResult result = lap::solve(lap::numberedGame(static_cast<float>(number)), milliseconds(1000));
      const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      worstOverrun = std::max(worstOverrun, took - 1.0);
      if (result.complete()) ++complete;
      else std::fprintf(stderr, "Game number %d: %d stones laid\n", number, result.stonesLaid);
    }
    state.counters["complete_percent"] = complete / 10.0;
    state.counters["worst_overrun_ms"] = worstOverrun * 1000;
  }
}
BENCHMARK(solverCompletion1000)->Iterations(1)->Unit(benchmark::kSecond);

void solverGame183(benchmark::State& state) {
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    const lap::SolverResult result = lap::solve(lap::numberedGame(183), milliseconds(state.range(0) * 1000));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.counters["final_score"] = result.finalScore;
    state.counters["zavevos"] = result.score.matchCounters[3];
    state.counters["stones"] = result.stonesLaid;
    state.counters["seconds_used"] = took;
  }
}
BENCHMARK(solverGame183)->Arg(1)->Arg(10)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

void solverMean100VersusGreedy(benchmark::State& state) {
  for (auto _ : state) {
    double solver = 0, greedy = 0;
    int greedyComplete = 0;
    for (int number = 1; number <= 100; ++number) {
      const lap::GamePosition position = lap::numberedGame(static_cast<float>(number));
      solver += lap::solve(position, milliseconds(state.range(0) * 1000)).finalScore;
      const lap::SolverResult g = lap::playGreedy(position);
      greedy += g.finalScore;
      greedyComplete += g.complete();
    }
    state.counters["solver_mean"] = solver / 100;
    state.counters["greedy_mean"] = greedy / 100;
    state.counters["greedy_complete_percent"] = greedyComplete;
  }
}
BENCHMARK(solverMean100VersusGreedy)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

// The hint: one search of the width the game uses, from the first turn of Game number 183.
void hintSearch(benchmark::State& state) {
  const lap::GamePosition position = lap::numberedGame(183);
  for (auto _ : state) {
    lap::SolveOptions options;
    options.maxWidth = 1024;
    options.betweenLayers = [] {};
    benchmark::DoNotOptimize(lap::solve(position, options));
  }
}
BENCHMARK(hintSearch)->Unit(benchmark::kMillisecond);

}  // namespace
