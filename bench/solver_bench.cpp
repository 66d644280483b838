// The solver's figures, in CPU seconds of each search thread, so a busy machine gives the same
// games: twenty distinct puzzles at 1, 10 and 60 s on two threads (mean Zavevos and geometric
// mean of the final scores, each beside the solver before it), the game played by following the
// hint at every stone beside the solver's 10 s game, and the hint's time. These take long (the
// 60 s run some 20 minutes, the hint's game some 10): run them one by one with
// --benchmark_filter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "solver/hint.h"
#include "solver/puzzle_key.h"
#include "solver/solver.h"

namespace {

// Game numbers, and what the solver before this one made of them in the same CPU time: final
// score and Zavevos at 1, 10 and 60 s (0 where it was not measured).
struct Game {
  float number;
  double score1, zavevos1, score10, zavevos10, score60, zavevos60;
};
constexpr Game kGames[] = {
    {183, 204366, 13, 373906, 14, 0, 0},  {101, 182311, 13, 183623, 13, 0, 0},  {257, 106359, 12, 378555, 14, 0, 0},
    {333, 363351, 14, 371539, 14, 0, 0},  {500, 178584, 13, 340092, 14, 0, 0},  {777, 180821, 13, 338146, 14, 0, 0},
    {1000, 344679, 14, 373861, 14, 0, 0}, {1234, 219725, 13, 376277, 14, 0, 0}, {2024, 445668, 14, 754900, 15, 0, 0},
    {3001, 192291, 13, 218165, 13, 0, 0}, {4711, 183502, 13, 191118, 13, 0, 0}, {5000, 194003, 13, 206671, 13, 0, 0},
    {6502, 174955, 13, 187559, 13, 0, 0}, {7777, 192942, 13, 196974, 13, 0, 0}, {9999, 111645, 12, 203746, 13, 0, 0},
    {12345, 201712, 13, 212914, 13, 0, 0}, {16000, 171500, 13, 346198, 14, 0, 0}, {20000, 210530, 13, 379516, 14, 0, 0},
    {25000, 346117, 14, 390585, 14, 0, 0}, {31999, 125517, 12, 208858, 13, 0, 0},
};

// The games of distinct puzzles: a Game number whose deal is an earlier one's with other names
// for the patterns or symbols is left out.
std::vector<Game> distinctPuzzles() {
  std::set<lap::PuzzleKey> seen;
  std::vector<Game> games;
  for (const Game& game : kGames)
    if (seen.insert(lap::puzzleKey(lap::numberedGame(game.number).deal())).second) games.push_back(game);
  return games;
}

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

// Mean Zavevos and the geometric mean of final scores.
struct Tally {
  double logScore = 0, zavevos = 0;
  int games = 0;
  void add(double score, int zavevoCount) {
    logScore += std::log(score);
    zavevos += zavevoCount;
    ++games;
  }
  double geometricMean() const { return std::exp(logScore / games); }
  double meanZavevos() const { return zavevos / games; }
};

void solverPuzzles(benchmark::State& state) {
  const int64_t seconds = state.range(0);
  for (auto _ : state) {
    Tally after, before;
    for (const Game& game : distinctPuzzles()) {
      const lap::SolverResult result = lap::solve(lap::numberedGame(game.number), cpuSeconds(seconds));
      const double beforeScore = seconds == 1 ? game.score1 : seconds == 10 ? game.score10 : game.score60;
      const double beforeZavevos = seconds == 1 ? game.zavevos1 : seconds == 10 ? game.zavevos10 : game.zavevos60;
      std::fprintf(stderr, "Game %5.0f: %9.0f (%2d Zavevos, %d stones)", static_cast<double>(game.number),
                   static_cast<double>(result.finalScore), result.score.matchCounters[3], result.stonesLaid);
      if (beforeScore > 0)
        std::fprintf(stderr, "  before %7.0f (%2.0f)  x%.2f", beforeScore, beforeZavevos,
                     static_cast<double>(result.finalScore) / beforeScore);
      std::fprintf(stderr, "\n");
      after.add(result.finalScore, result.score.matchCounters[3]);
      if (beforeScore > 0) before.add(beforeScore, static_cast<int>(beforeZavevos));
    }
    state.counters["puzzles"] = after.games;
    state.counters["mean_zavevos"] = after.meanZavevos();
    state.counters["geomean_score"] = after.geometricMean();
    if (before.games == after.games) {
      state.counters["mean_zavevos_before"] = before.meanZavevos();
      state.counters["geomean_before"] = before.geometricMean();
      state.counters["geomean_ratio"] = after.geometricMean() / before.geometricMean();
    }
    state.counters["peak_memory_mb"] = peakMemoryMegabytes();
  }
}
BENCHMARK(solverPuzzles)->Arg(1)->Arg(10)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

// Every stone laid where the hint says, the hint asked afresh at every stone with its plan kept,
// beside the solver's game in 10 s; and how long the hints took: the median, the 95th percentile
// and the slowest (wall-clock time, so a busy machine shows in the slowest).
void hintFollowing(benchmark::State& state) {
  for (auto _ : state) {
    Tally hinted, solved;
    std::vector<double> times;
    for (const Game& game : distinctPuzzles()) {
      lap::GamePosition position = lap::numberedGame(game.number);
      lap::HintPlan plan;
      double slowestHere = 0;
      for (;;) {
        const auto started = std::chrono::steady_clock::now();
        const auto hint = lap::hintFor(position, plan);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        slowestHere = std::max(slowestHere, took);
        if (!hint) break;
        times.push_back(took);
        if (hint->pass) position.pass();
        else position.lay(hint->square);
      }
      const lap::SolverResult result = lap::solve(lap::numberedGame(game.number), cpuSeconds(10));
      std::fprintf(stderr, "Game %5.0f: hint %9.0f (%2d Zavevos)  solver in 10 s %9.0f (%2d)  x%.2f  slowest hint %.3f s\n",
                   static_cast<double>(game.number), static_cast<double>(position.finalScore()),
                   position.score().matchCounters[3], static_cast<double>(result.finalScore),
                   result.score.matchCounters[3], static_cast<double>(position.finalScore() / result.finalScore),
                   slowestHere);
      hinted.add(position.finalScore(), position.score().matchCounters[3]);
      solved.add(result.finalScore, result.score.matchCounters[3]);
    }
    std::sort(times.begin(), times.end());
    state.counters["hint_mean_zavevos"] = hinted.meanZavevos();
    state.counters["hint_geomean_score"] = hinted.geometricMean();
    state.counters["solver10_mean_zavevos"] = solved.meanZavevos();
    state.counters["solver10_geomean_score"] = solved.geometricMean();
    state.counters["hint_ratio"] = hinted.geometricMean() / solved.geometricMean();
    state.counters["hint_median_s"] = times[times.size() / 2];
    state.counters["hint_p95_s"] = times[times.size() * 95 / 100];
    state.counters["slowest_hint_s"] = times.back();
  }
}
BENCHMARK(hintFollowing)->Iterations(1)->Unit(benchmark::kSecond);

// One hint with no plan yet from the first turn of Game number 183, from a position halfway
// through and from the last stone.
void hintSearch(benchmark::State& state) {
  lap::GamePosition position = lap::numberedGame(183);
  while (position.moveNumber() < lap::kFirstMove + state.range(0)) {
    const std::vector<lap::Square> squares = position.legalSquares();
    if (squares.empty()) position.pass();
    else position.lay(squares.back());
  }
  for (auto _ : state) {
    lap::HintPlan plan;
    benchmark::DoNotOptimize(lap::hintFor(position, plan));
  }
}
BENCHMARK(hintSearch)->Arg(0)->Arg(30)->Arg(lap::kStones - lap::kFirstMove)->Unit(benchmark::kMillisecond);

}  // namespace
