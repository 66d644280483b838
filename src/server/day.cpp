/*
 * Converts calendar days to and from "YYYY-MM-DD" text and gives today's date in UTC.
 */
#include "server/day.h"

#include <cstdio>

namespace lap::server {

std::optional<Day> parseDay(std::string_view text) {
  // Only the exact shape passes: ten characters, dashes at positions 4 and 7, and digits
  // everywhere else, so no sign or space can get in.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const size_t starts[3] = {0, 5, 8};
  const size_t lengths[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p)
    for (size_t i = starts[p]; i < starts[p] + lengths[p]; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      parts[p] = parts[p] * 10 + (text[i] - '0');
    }
  const Day day{std::chrono::year(parts[0]), std::chrono::month(parts[1]), std::chrono::day(parts[2])};
  // This refuses a month above 12 or a day past the month's end.
  if (!day.ok()) return std::nullopt;
  return day;
}

std::string dayText(Day day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
  return text;
}

// system_clock counts UTC, and flooring to days drops the time of day.
Day utcToday() { return Day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())}; }

}  // namespace lap::server
