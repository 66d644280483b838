#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>

namespace lap {

// How long one search thread may go on: a number of positions evaluated, which gives the same
// search on every run, or CPU time of the thread itself, which a busy machine does not shorten.
// Made and used in the searching thread.
class SearchBudget {
 public:
  static SearchBudget positions(uint64_t count, const std::atomic<bool>* stop = nullptr);
  static SearchBudget cpuTime(std::chrono::nanoseconds time, const std::atomic<bool>* stop = nullptr);

  // A budget of the given part of what is left of this one, for a search that comes first; what it
  // spends is then spent here with spend().
  SearchBudget part(double fraction);
  // Counts positions evaluated.
  void spend(uint64_t positions) { spent_ += positions; }
  uint64_t spent() const { return spent_; }
  bool exhausted();
  // What is used and what is left, in positions or in CPU seconds.
  double used() const;
  double left();

 private:
  SearchBudget(uint64_t positions, std::chrono::nanoseconds time, const std::atomic<bool>* stop);
  bool stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }

  uint64_t limit_ = 0;             // positions; 0 when the budget is time
  std::chrono::nanoseconds time_{};
  std::chrono::nanoseconds started_{};
  const std::atomic<bool>* stop_ = nullptr;
  uint64_t spent_ = 0;
  uint64_t nextClockCheck_ = 0;
  bool timeUp_ = false;
};

// CPU time used by the calling thread (where there is no such clock, the time since some start).
std::chrono::nanoseconds threadCpuTime();

}  // namespace lap
