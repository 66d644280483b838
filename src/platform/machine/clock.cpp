/*
 * Turns the clock's running seconds since midnight into texts and calendar days. timeOfDay wraps
 * the count at 86400, while dayAfter adds whole elapsed days to the start date through
 * std::chrono, so both follow the calendar past midnight.
 */
#include "platform/machine/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace lap {

std::string Clock::timeOfDay() const {
  const auto total = static_cast<long long>(std::floor(secondsSinceMidnight()));
  // For example, 90061 seconds is 3661 into the second day, which gives "01:01:01".
  const long long inDay = total % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", inDay / 3600, inDay / 60 % 60, inDay % 60);
  return text;
}

namespace {

std::chrono::year_month_day dayAfter(int year, int month, int day, double seconds) {
  using namespace std::chrono;
  // floor rounds down rather than toward zero, so -1 second falls on the day before the start.
  const auto days = static_cast<int>(std::floor(seconds / 86400));
  const year_month_day start{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
  return year_month_day{sys_days{start} + std::chrono::days{days}};
}

}  // namespace

std::chrono::year_month_day Clock::utcDay() const {
  // Subtracting the offset turns local seconds into UTC seconds before whole days are counted.
  return dayAfter(year_, month_, day_, secondsSinceMidnight() - utcOffset_);
}

std::string Clock::date() const {
  const std::chrono::year_month_day today = dayAfter(year_, month_, day_, secondsSinceMidnight());
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(today.month()),
                static_cast<unsigned>(today.day()), static_cast<int>(today.year()));
  return text;
}

}  // namespace lap
