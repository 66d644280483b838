#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace lap {

// The machine's clock: seconds since midnight from a start time of day and date, moving on with
// the front end's monotonic time. Seconds since midnight keep counting past midnight (86400 and
// more), so elapsed times stay continuous; the time-of-day and date texts follow the calendar.
class Clock {
 public:
  Clock(std::function<double()> monotonicSeconds, double startSeconds, int year, int month, int day,
        double utcOffsetSeconds = 0)
      : monotonic_(std::move(monotonicSeconds)),
        startSeconds_(startSeconds),
        year_(year),
        month_(month),
        day_(day),
        utcOffset_(utcOffsetSeconds) {}
  double secondsSinceMidnight() const { return startSeconds_ + monotonic_(); }
  std::string timeOfDay() const;  // hh:mm:ss
  std::string date() const;       // mm-dd-yyyy
  // The date in UTC, the same for every player at a moment (the game of the day's).
  std::chrono::year_month_day utcDay() const;

 private:
  std::function<double()> monotonic_;
  double startSeconds_;
  int year_, month_, day_;
  double utcOffset_;
};

}  // namespace lap
