#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>

namespace lap::server {

// Failures of the database for the log, so that an outage is a few lines, not one a request: the
// first failure is written at once, later ones at most once an interval with how many there were
// since the line before, and the first success after them says the database answers again.
class FailureLog {
 public:
  using Clock = std::chrono::steady_clock;

  FailureLog(Clock::duration interval, std::function<void(const std::string&)> write);

  void failed(const std::string& what, Clock::time_point now);
  void succeeded();

 private:
  Clock::duration interval_;
  std::function<void(const std::string&)> write_;
  std::mutex mutex_;
  std::atomic<bool> failing_{false};
  bool written_ = false;
  Clock::time_point lastLine_;
  long unwritten_ = 0;
};

}  // namespace lap::server
