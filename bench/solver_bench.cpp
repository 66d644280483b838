// The solver's figures, in CPU seconds of each search thread, so a busy machine gives the same
// games: twenty distinct deals at 1 and 10 s on two threads (mean Zavevos, geometric mean of the
// final scores, each beside the solver this one replaced), Game number 183 at 1, 10 and 60 s, and
// the hint's time. These take long: run them one by one with --benchmark_filter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "solver/hint.h"
#include "solver/solver.h"

namespace {

// Twenty Game numbers whose deals differ (Game numbers 1-20 hold only 15 puzzles: their seeds
// differ in one bit) and what the earlier solver (beams valued in points, no passes) made of
// them with the same CPU time: final score and Zavevos at 1 s, then at 10 s.
struct Deal {
  float number;
  double before1, zavevos1, before10, zavevos10;
};
constexpr Deal kDeals[] = {
    {183, 49834, 11, 114801, 12},   {101, 12533, 9, 12833, 9},      {257, 23743, 10, 56413, 11},
    {333, 57657, 11, 111056, 12},   {500, 26794, 10, 57066, 11},    {777, 12575, 9, 59891, 11},
    {1000, 13373, 9, 181530, 13},   {1234, 13903, 9, 55536, 11},    {2024, 44946, 11, 44946, 11},
    {3001, 34210, 10, 55962, 11},   {4711, 28493, 10, 55527, 11},   {5000, 8244, 8, 48249, 11},
    {6502, 44546, 11, 44546, 11},   {7777, 12729, 9, 44173, 11},    {9999, 53341, 11, 53341, 11},
    {12345, 47451, 11, 52984, 11},  {16000, 23520, 10, 60292, 11},  {20000, 11784, 9, 15082, 9},
    {25000, 14205, 9, 54100, 11},   {31999, 43707, 11, 24258, 10},
};

lap::SolveOptions cpuSeconds(int64_t seconds) {
  lap::SolveOptions options;
  options.cpuTime = std::chrono::seconds(seconds);
  return options;
}

double peakMemoryMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

void solverTwentyDeals(benchmark::State& state) {
  const bool ten = state.range(0) == 10;
  for (auto _ : state) {
    double logScore = 0, logBefore = 0, zavevos = 0, zavevosBefore = 0;
    for (const Deal& deal : kDeals) {
      const lap::SolverResult result = lap::solve(lap::numberedGame(deal.number), cpuSeconds(state.range(0)));
      const double before = ten ? deal.before10 : deal.before1;
      const double beforeZavevos = ten ? deal.zavevos10 : deal.zavevos1;
      std::fprintf(stderr, "Game %5.0f: %9.0f (%2d Zavevos, %d stones)  before %7.0f (%2.0f)  x%.2f\n",
                   static_cast<double>(deal.number), static_cast<double>(result.finalScore),
                   result.score.matchCounters[3], result.stonesLaid, before, beforeZavevos,
                   static_cast<double>(result.finalScore) / before);
      logScore += std::log(static_cast<double>(result.finalScore));
      logBefore += std::log(before);
      zavevos += result.score.matchCounters[3];
      zavevosBefore += beforeZavevos;
    }
    const double n = std::size(kDeals);
    state.counters["geomean_score"] = std::exp(logScore / n);
    state.counters["geomean_before"] = std::exp(logBefore / n);
    state.counters["geomean_ratio"] = std::exp((logScore - logBefore) / n);
    state.counters["mean_zavevos"] = zavevos / n;
    state.counters["mean_zavevos_before"] = zavevosBefore / n;
    state.counters["peak_memory_mb"] = peakMemoryMegabytes();
  }
}
BENCHMARK(solverTwentyDeals)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

void solverGame183(benchmark::State& state) {
  for (auto _ : state) {
    const lap::SolverResult result = lap::solve(lap::numberedGame(183), cpuSeconds(state.range(0)));
    state.counters["final_score"] = result.finalScore;
    state.counters["zavevos"] = result.score.matchCounters[3];
    state.counters["stones"] = result.stonesLaid;
    state.counters["peak_memory_mb"] = peakMemoryMegabytes();
  }
}
BENCHMARK(solverGame183)->Arg(1)->Arg(10)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

// The hint from the first turn of Game number 183, the longest search it makes, and from a
// position halfway through.
void hintSearch(benchmark::State& state) {
  lap::GamePosition position = lap::numberedGame(183);
  for (int move = 0; move < state.range(0); ++move) {
    const std::vector<lap::Square> squares = position.legalSquares();
    if (squares.empty()) position.pass();
    else position.lay(squares.back());
  }
  for (auto _ : state) benchmark::DoNotOptimize(lap::hintFor(position, [] {}));
}
BENCHMARK(hintSearch)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
