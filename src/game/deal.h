#pragma once
#include <cstdint>

#include "game/stones.h"

namespace lap {

// The one 24-bit pseudo-random generator; a Game number reproduces its deal exactly.
class RandomGenerator {
 public:
  static constexpr uint32_t kStartState = 0x050000;

  // Advances the state once; the value is state / 2^24.
  double generatorStep();
  // One step, then (n x state) div 2^24: a whole number 0 ... n - 1.
  int drawIndex(int n);
  // Seeds from the single-precision bit pattern of -G, then steps once (see the two corner
  // cases in the source).
  void seedFromNumber(float gameNumber);
  // Mixes the time of day (seconds since midnight) into bits 8-23 of the state.
  void mixInClock(float secondsSinceMidnight);

  uint32_t state() const { return state_; }
  void setState(uint32_t state) { state_ = state & 0xFFFFFF; }

 private:
  uint32_t state_ = kStartState;
};

// The 72 stones in their fixed order before a deal: slot k holds
// 10 x (1 + (k - 1) div 12) + (1 + (k - 1) mod 6).
std::array<StoneCode, kStones + 1> fillStoneSet();

// Deals all 72 stones; the six starting stones show six different patterns and symbols.
Deal dealStones(RandomGenerator& generator);

// The Game number after this one: one more, or, where a single cannot hold one more (from
// 16777216 on), the next number it can hold, so "the next game" is never the same game.
float nextGameNumber(float gameNumber);

}  // namespace lap
