/*
 * Finds the par of each day's game on a background thread: about once a minute it asks storage for
 * today's par and, when none is stored, solves the game and stores the result.
 */
#include "server/daily_par.h"

#include <chrono>
#include <cstdio>

#include "game/game_of_the_day.h"
#include "game/position.h"
#include "solver/solver.h"

namespace lap::server {

namespace {

constexpr std::chrono::minutes kLookAgain{1};

}  // namespace

std::optional<float> solvedPar(float gameNumber, uint64_t positions, const std::atomic<bool>* stop) {
  SolveOptions options;
  options.positions = positions;
  // One thread and a fixed position count keep the solver's result the same on every run.
  options.threads = 1;
  options.stop = stop;
  const SolverResult result = solve(numberedGame(gameNumber), options);
  // A search cut short by stop is not a par, so its result is dropped.
  if (stop != nullptr && stop->load()) return std::nullopt;
  return result.finalScore;
}

DailyPar::DailyPar(Storage& storage, std::function<Day()> today, uint64_t positions)
    : storage_(storage), today_(std::move(today)), positions_(positions), thread_([this] { run(); }) {}

DailyPar::~DailyPar() {
  {
    // Setting stop_ under the mutex keeps it from slipping in between run's predicate check and
    // its wait, which would lose the wake-up.
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  stopped_.notify_all();
  thread_.join();
}

void DailyPar::run() {
  while (!stop_) {
    const Day today = today_();
    const std::string date = dayText(today);
    try {
      if (!storage_.dailyPar(date)) {
        const float gameNumber = gameOfTheDay(today);
        // stop_ goes into the solver, so the destructor also ends a search that is under way.
        if (const auto par = solvedPar(gameNumber, positions_, &stop_))
          storage_.storeDailyPar(date, gameNumber, *par);
      }
    } catch (const StorageError& error) {
      // A storage failure is only logged; the next pass, a minute later, tries the same day again.
      std::fprintf(stderr, "lapidora-server: the par of %s is not stored: %s\n", date.c_str(), error.what());
    }
    std::unique_lock lock(mutex_);
    stopped_.wait_for(lock, kLookAgain, [&] { return stop_.load(); });
  }
}

}  // namespace lap::server
