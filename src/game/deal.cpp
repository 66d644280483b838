#include "game/deal.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace lap {

namespace {

// The bits of a value of another type of the same size (std::bit_cast, which not every
// standard library of ours has yet).
template <typename To, typename From>
To bitsOf(From value) {
  static_assert(sizeof(To) == sizeof(From));
  To bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

double RandomGenerator::generatorStep() {
  state_ = (state_ * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return state_ / 16777216.0;
}

int RandomGenerator::drawIndex(int n) {
  generatorStep();
  return static_cast<int>((static_cast<int64_t>(n) * state_) >> 24);
}

void RandomGenerator::seedFromNumber(float gameNumber) {
  // The negation of 0 is +0 here, as in the original's arithmetic.
  const float negated = gameNumber == 0 ? 0.0f : -gameNumber;
  const uint32_t bits = bitsOf<uint32_t>(negated);
  if ((bits >> 16) == 0) return;  // -G is +0 or a tiny positive number: nothing happens
  if (bits & 0x80000000u) state_ = ((bits & 0xFFFFFFu) + (bits >> 24)) & 0xFFFFFFu;
  generatorStep();  // a negative G only steps, so its deal is not repeatable
}

void RandomGenerator::mixInClock(float secondsSinceMidnight) {
  const uint64_t bits = bitsOf<uint64_t>(static_cast<double>(secondsSinceMidnight));
  const uint32_t mixed = static_cast<uint32_t>(((bits >> 32) ^ (bits >> 48)) & 0xFFFF);
  state_ = (mixed << 8) | (state_ & 0xFF);
}

std::array<StoneCode, kStones + 1> fillStoneSet() {
  std::array<StoneCode, kStones + 1> set{};
  for (int k = 1; k <= kStones; ++k) set[k] = 10 * (1 + (k - 1) / 12) + (1 + (k - 1) % 6);
  return set;
}

Deal dealStones(RandomGenerator& generator) {
  auto set = fillStoneSet();
  int left = kStones;
  int startPatterns[6] = {}, startSymbols[6] = {};
  Deal deal;
  for (int i = 1; i <= kStones + 1; ++i) {
    if (left == 0) continue;  // only entry 73, which stays 0
    for (;;) {
      const int k = generator.drawIndex(kStones) + 1;
      if (set[k] == 0) continue;
      const StoneCode stone = set[k];
      if (i <= 6) {
        bool clash = false;
        for (int s = 0; s < i - 1; ++s)
          clash = clash || patternPartOf(stone) == startPatterns[s] || symbolOf(stone) == startSymbols[s];
        if (clash) continue;
        startPatterns[i - 1] = patternPartOf(stone);
        startSymbols[i - 1] = symbolOf(stone);
      }
      deal.at(i) = stone;
      set[k] = 0;
      --left;
      break;
    }
  }
  return deal;
}

float nextGameNumber(float gameNumber) {
  const float next = gameNumber + 1;
  return next != gameNumber ? next : std::nextafter(gameNumber, std::numeric_limits<float>::infinity());
}

}  // namespace lap
