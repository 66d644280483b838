#include "solver/search_budget.h"

#include <time.h>

#include <algorithm>

namespace lap {

namespace {

// Reading the clock costs a system call, so it is read once per this many positions (a few
// hundred microseconds of search).
constexpr uint64_t kPositionsPerClockCheck = 2048;

}  // namespace

std::chrono::nanoseconds threadCpuTime() {
  timespec now{};
  // Where threads have no CPU clock (the browser's), time passes as on the wall.
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

SearchBudget::SearchBudget(uint64_t positions, std::chrono::nanoseconds time, const std::atomic<bool>* stop)
    : limit_(positions), time_(time), stop_(stop) {
  if (limit_ == 0) started_ = threadCpuTime();
}

SearchBudget SearchBudget::positions(uint64_t count, const std::atomic<bool>* stop) {
  return SearchBudget(std::max<uint64_t>(count, 1), {}, stop);
}

SearchBudget SearchBudget::cpuTime(std::chrono::nanoseconds time, const std::atomic<bool>* stop) {
  return SearchBudget(0, std::max(time, std::chrono::nanoseconds(1)), stop);
}

SearchBudget SearchBudget::part(double fraction) {
  const double share = std::clamp(fraction, 0.0, 1.0) * left();
  if (limit_ != 0) return positions(static_cast<uint64_t>(share), stop_);
  return cpuTime(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(share)), stop_);
}

bool SearchBudget::exhausted() {
  if (stopped()) return true;
  if (limit_ != 0) return spent_ >= limit_;
  if (!timeUp_ && spent_ >= nextClockCheck_) {
    nextClockCheck_ = spent_ + kPositionsPerClockCheck;
    timeUp_ = threadCpuTime() - started_ >= time_;
  }
  return timeUp_;
}

double SearchBudget::used() const {
  if (limit_ != 0) return static_cast<double>(spent_);
  return std::chrono::duration<double>(threadCpuTime() - started_).count();
}

double SearchBudget::left() {
  if (exhausted()) return 0;
  if (limit_ != 0) return static_cast<double>(limit_ - spent_);
  return std::max(0.0, std::chrono::duration<double>(time_).count() - used());
}

}  // namespace lap
