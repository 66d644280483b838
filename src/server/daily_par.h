#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "server/day.h"
#include "server/storage.h"

namespace lap::server {

// The par of a game: the final score the solver finds with a fixed number of positions (one
// thread), the same on every run and every machine; nothing when stop was set during the search.
std::optional<float> solvedPar(float gameNumber, uint64_t positions, const std::atomic<bool>* stop);

// Works out the par of the game of the day in the background, once a day: at the start and
// whenever the day changes, unless the database holds it already.
class DailyPar {
 public:
  DailyPar(Storage& storage, std::function<Day()> today, uint64_t positions);
  // Stops a search under way and the thread.
  ~DailyPar();
  DailyPar(const DailyPar&) = delete;
  DailyPar& operator=(const DailyPar&) = delete;

 private:
  void run();

  Storage& storage_;
  std::function<Day()> today_;
  uint64_t positions_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable stopped_;
  std::thread thread_;
};

}  // namespace lap::server
