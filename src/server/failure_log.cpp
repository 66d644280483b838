/*
 * Writes database failures to the log at a limited rate: the first failure is written at once and
 * later ones are counted until the interval has passed. The first success after failures writes
 * one recovery line.
 */
#include "server/failure_log.h"

namespace lap::server {

FailureLog::FailureLog(Clock::duration interval, std::function<void(const std::string&)> write)
    : interval_(interval), write_(std::move(write)) {}

void FailureLog::failed(const std::string& what, Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  failing_ = true;
  // A line was written less than an interval ago, so this failure is only counted.
  if (written_ && now - lastLine_ < interval_) {
    ++unwritten_;
    return;
  }
  const long before = unwritten_;
  written_ = true;
  lastLine_ = now;
  unwritten_ = 0;
  // The count includes this failure: with 3 failures held back, the line says "4 failures since
  // the last line".
  write_(before == 0 ? what : what + " (" + std::to_string(before + 1) + " failures since the last line)");
}

void FailureLog::succeeded() {
  // The relaxed read lets the usual success skip the mutex; failing_ is checked again under the
  // lock before anything changes.
  if (!failing_.load(std::memory_order_relaxed)) return;
  const std::lock_guard lock(mutex_);
  if (!failing_) return;
  failing_ = false;
  // Clearing written_ lets the next failure be written at once.
  written_ = false;
  const long before = unwritten_;
  unwritten_ = 0;
  write_(before == 0 ? "the database answers again"
                     : "the database answers again (" + std::to_string(before) + " more failures before)");
}

}  // namespace lap::server
