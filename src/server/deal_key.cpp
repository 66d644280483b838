#include "server/deal_key.h"

#include <cmath>

#include "game/position.h"

namespace lap::server {

int64_t dealKey(const Deal& deal) {
  // FNV-1a over the 72 stone codes; the top bit dropped keeps the key positive.
  uint64_t hash = 14695981039346656037ull;
  for (int stone = 1; stone <= kStones; ++stone) {
    hash ^= static_cast<uint8_t>(deal[stone]);
    hash *= 1099511628211ull;
  }
  return static_cast<int64_t>(hash >> 1);
}

int64_t dealKey(float gameNumber) { return dealKey(numberedGame(gameNumber).deal()); }

bool dealsRepeatably(float gameNumber) { return std::isfinite(gameNumber) && gameNumber > 0; }

}  // namespace lap::server
