#pragma once
#include <cstdint>

namespace lap::server {

// What a Game number deals, as one number: the generator's state once it is seeded from the
// number, from which the deal follows step by step. Game numbers whose single-precision seeds
// are the same (17 and 1114111) deal the same stones and have the same key, so a game is one
// game whatever number of its deal it is sent under.
int64_t dealKey(float gameNumber);

// Whether a Game number deals the same stones every time: every number above 0. The game deals 0
// (a random game) and the negative numbers from whatever state its generator is in.
bool dealsRepeatably(float gameNumber);

}  // namespace lap::server
