// The solver's figures, in CPU seconds of each search thread, so a busy machine gives the same
// games: twenty distinct puzzles at 1, 10 and 60 s on two threads (mean Zavevos and geometric
// mean of the final scores, each beside the solver before it, and for every puzzle what its game
// is made of: Z Zavevos, P open sides, C extra contacts and Q stones passed on, with
// 3 Z = 78 - Q - C - P / 2), the game played by following the hint at every stone beside the
// solver's 10 s game, and the hint's time. These take long (the 60 s run some 20 minutes, the
// hint's game some 10): run them one by one with --benchmark_filter. With
// LAPIDORA_SOLVER_GAMES=FOLDER the solver's games are written there as game files
// (GAME-SECONDSs.lpd), each read back and replayed first.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "formats/saved_game_format.h"
#include "solver/hint.h"
#include "solver/puzzle_key.h"
#include "solver/solved_game.h"
#include "solver/solver.h"

namespace {

// What a finished game is made of.
struct Figures {
  double score = 0;
  int zavevos = 0;
  int openSides = 0;  // P: stone sides facing an empty square or the board's edge
  int contacts = 0;   // C: neighbours beyond the first of every stone laid as no Zavevo
  int passes = 0;     // Q
};

// Game numbers, and what the solver before this one (beams alone) made of them in the same CPU
// time, at 1, 10 and 60 s: score, Z, P, C, Q.
struct Game {
  float number;
  Figures before[3];
};
constexpr int kSeconds[3] = {1, 10, 60};
constexpr Game kGames[] = {
    {183, {{349028, 14, 62, 4, 1}, {349028, 14, 62, 4, 1}, {435992, 14, 66, 3, 0}}},
    {101, {{179391, 13, 68, 5, 0}, {355962, 14, 60, 6, 0}, {355930, 14, 62, 5, 0}}},
    {257, {{226354, 13, 62, 8, 0}, {378555, 14, 58, 7, 0}, {378555, 14, 58, 7, 0}}},
    {333, {{363351, 14, 64, 3, 1}, {380233, 14, 64, 4, 0}, {421569, 14, 66, 3, 0}}},
    {500, {{372161, 14, 66, 3, 0}, {346302, 14, 66, 2, 1}, {412865, 14, 62, 5, 0}}},
    {777, {{107882, 12, 62, 11, 0}, {338146, 14, 70, 1, 0}, {338146, 14, 70, 1, 0}}},
    {1000, {{344679, 14, 64, 3, 1}, {373861, 14, 62, 5, 0}, {418856, 14, 64, 4, 0}}},
    {1234, {{357706, 14, 66, 3, 0}, {377550, 14, 66, 2, 1}, {492842, 14, 60, 6, 0}}},
    {2024, {{445892, 14, 66, 3, 0}, {754900, 15, 60, 3, 0}, {754900, 15, 60, 3, 0}}},
    {3001, {{194632, 13, 74, 2, 0}, {237568, 13, 68, 5, 0}, {351378, 14, 68, 2, 0}}},
    {4711, {{178404, 13, 74, 1, 1}, {236927, 13, 66, 6, 0}, {220944, 13, 68, 5, 0}}},
    {5000, {{206671, 13, 68, 4, 1}, {338491, 14, 70, 1, 0}, {362702, 14, 62, 5, 0}}},
    {6502, {{107348, 12, 64, 10, 0}, {349254, 14, 72, 0, 0}, {349254, 14, 72, 0, 0}}},
    {7777, {{192942, 13, 70, 4, 0}, {192942, 13, 70, 4, 0}, {196988, 13, 66, 6, 0}}},
    {9999, {{96629, 12, 70, 7, 0}, {203292, 13, 70, 4, 0}, {216458, 13, 68, 4, 1}}},
    {12345, {{201712, 13, 64, 6, 1}, {210080, 13, 62, 8, 0}, {405235, 14, 66, 3, 0}}},
    {16000, {{172956, 13, 66, 5, 1}, {346198, 14, 68, 2, 0}, {352898, 14, 70, 0, 1}}},
    {20000, {{345175, 14, 70, 1, 0}, {345313, 14, 68, 2, 0}, {388391, 14, 66, 3, 0}}},
    {25000, {{340219, 14, 72, 0, 0}, {395085, 14, 56, 7, 1}, {418640, 14, 62, 4, 1}}},
    {31999, {{125517, 12, 74, 4, 1}, {203403, 13, 72, 2, 1}, {347961, 14, 70, 1, 0}}},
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

// The figures of a finished game, counted on its board.
Figures figuresOf(const lap::GamePosition& game) {
  Figures f;
  f.score = game.finalScore();
  f.zavevos = game.score().matchCounters[3];
  const int stones = game.stonesOnBoard();
  int shared = 0;
  for (int row = 0; row < lap::kRows; ++row)
    for (int column = 0; column < lap::kColumns; ++column) {
      if (game.board().at(column, row) == 0) continue;
      shared += game.board().at(column + 1, row) != 0;
      shared += game.board().at(column, row + 1) != 0;
    }
  f.openSides = 4 * stones - 2 * shared;
  f.contacts = shared - 3 * f.zavevos - (stones - 6);
  f.passes = lap::kStones - stones;
  return f;
}

// Writes the game where LAPIDORA_SOLVER_GAMES names a folder, and reads it back: whether the
// file replays to the game's final score (true where nothing is written).
bool writtenGameReplays(float number, int64_t seconds, const lap::GamePosition& position,
                        const lap::SolverResult& result) {
  const char* folder = std::getenv("LAPIDORA_SOLVER_GAMES");
  if (folder == nullptr || *folder == 0) return true;
  const std::string path = std::string(folder) + "/" + std::to_string(static_cast<long>(number)) + "-" +
                           std::to_string(seconds) + "s.lpd";
  const std::string text = lap::solvedGameFile(number, position, result);
  std::ofstream(path, std::ios::binary) << text;
  std::ifstream in(path, std::ios::binary);
  const std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto loaded = lap::parseSavedGame(read);
  if (!loaded) return false;
  lap::GamePosition replayed = lap::GamePosition::start(loaded->deal);
  replayed.replay({loaded->replay.begin() + lap::kFirstMove, loaded->replay.begin() + lap::kLastMove});
  return replayed.finalScore() == result.finalScore;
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

void printFigures(const Figures& f) {
  std::fprintf(stderr, "%9.0f  Z %2d  P %2d  C %2d  Q %d", f.score, f.zavevos, f.openSides, f.contacts, f.passes);
}

void solverPuzzles(benchmark::State& state) {
  const int64_t seconds = state.range(0);
  const int budget = static_cast<int>(std::find(std::begin(kSeconds), std::end(kSeconds), seconds) - kSeconds);
  for (auto _ : state) {
    Tally after, before;
    int replayed = 0;
    for (const Game& game : distinctPuzzles()) {
      const lap::GamePosition position = lap::numberedGame(game.number);
      const lap::SolverResult result = lap::solve(position, cpuSeconds(seconds));
      lap::GamePosition played = position;
      played.replay(result.moves);
      const Figures figures = figuresOf(played);
      const bool replays = played.finalScore() == result.finalScore &&
                           writtenGameReplays(game.number, seconds, position, result);
      replayed += replays;
      std::fprintf(stderr, "Game %5.0f: ", static_cast<double>(game.number));
      printFigures(figures);
      const Figures& earlier = game.before[std::min(budget, 2)];
      std::fprintf(stderr, "  before ");
      printFigures(earlier);
      std::fprintf(stderr, "  x%.2f%s\n", figures.score / earlier.score, replays ? "" : "  DOES NOT REPLAY");
      after.add(figures.score, figures.zavevos);
      before.add(earlier.score, earlier.zavevos);
    }
    state.counters["puzzles"] = after.games;
    state.counters["replayed"] = replayed;
    state.counters["mean_zavevos"] = after.meanZavevos();
    state.counters["geomean_score"] = after.geometricMean();
    state.counters["mean_zavevos_before"] = before.meanZavevos();
    state.counters["geomean_before"] = before.geometricMean();
    state.counters["geomean_ratio"] = after.geometricMean() / before.geometricMean();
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
