#pragma once
#include <chrono>

namespace lap {

// The Game number of a day (a UTC date), the same for everyone: 1-32000, as "1. Random game"
// deals them, stepping through all of them in 32000 days without a repeat.
float gameOfTheDay(std::chrono::year_month_day day);

}  // namespace lap
