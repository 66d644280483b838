#pragma once
#include <cstdint>

#include "game/stones.h"

namespace lap::server {

// A deal as one number: a 63-bit digest of its stones in their order, which both databases keep
// as an integer. Game numbers that deal the same stones have the same key, so a game is one game
// whatever number of its deal it is sent under: twins whose single-precision seeds are the same
// (17 and 1114111), and numbers whose seeds differ but lead the generator to the same draws (1438
// and 178552).
int64_t dealKey(const Deal& deal);
// The key of the deal of a Game number, as a fresh generator deals it.
int64_t dealKey(float gameNumber);

// Whether a Game number deals the same stones every time: every number above 0. The game deals 0
// (a random game) and the negative numbers from whatever state its generator is in.
bool dealsRepeatably(float gameNumber);

}  // namespace lap::server
