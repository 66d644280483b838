#include "server/deal_key.h"

#include <cmath>

#include "game/deal.h"

namespace lap::server {

int64_t dealKey(float gameNumber) {
  RandomGenerator generator;
  generator.seedFromNumber(gameNumber);
  return generator.state();
}

bool dealsRepeatably(float gameNumber) { return std::isfinite(gameNumber) && gameNumber > 0; }

}  // namespace lap::server
