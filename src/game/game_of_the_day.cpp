#include "game/game_of_the_day.h"

namespace lap {

namespace {

constexpr long long kGames = 32000;
constexpr long long kStride = 7919;  // a prime, so prime to 32000: every number comes once a cycle

}  // namespace

float gameOfTheDay(std::chrono::year_month_day day) {
  const long long days = std::chrono::sys_days(day).time_since_epoch().count();
  const long long step = ((days * kStride) % kGames + kGames) % kGames;
  return static_cast<float>(step + 1);
}

}  // namespace lap
