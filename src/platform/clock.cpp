/*
 * Formats the clock's running seconds as a time of day and a date. timeOfDay wraps the count into
 * a single day, and date adds the whole days that have passed to the stored starting year, month
 * and day.
 */
#include "platform/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace lap {

std::string Clock::timeOfDay() const {
  const auto total = static_cast<long long>(std::floor(secondsSinceMidnight()));
  // 90061 seconds leaves 3661, which prints "01:01:01".
  const long long inDay = total % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", inDay / 3600, inDay / 60 % 60, inDay % 60);
  return text;
}

std::string Clock::date() const {
  using namespace std::chrono;
  // 90061 seconds is one whole day, so the date shown is the day after the start, printed month
  // first.
  const auto days = static_cast<int>(std::floor(secondsSinceMidnight() / 86400));
  const year_month_day start{year{year_}, month{static_cast<unsigned>(month_)}, day{static_cast<unsigned>(day_)}};
  const year_month_day today{sys_days{start} + std::chrono::days{days}};
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(today.month()),
                static_cast<unsigned>(today.day()), static_cast<int>(today.year()));
  return text;
}

}  // namespace lap
