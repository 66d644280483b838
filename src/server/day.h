#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace lap::server {

// A calendar day (UTC): the date of a stored game and the key of the game of the day.
using Day = std::chrono::year_month_day;

// "YYYY-MM-DD", or nothing when the text is not such a date.
std::optional<Day> parseDay(std::string_view text);
std::string dayText(Day day);
Day utcToday();

}  // namespace lap::server
