/*
 * Tests the random generator and the deal it drives: fixed states reached from the start state,
 * the seeding rules for a game number, and the deal of game 183 against a reference sequence.
 * Other game numbers are checked only for the shape of their deal. That means every stone code
 * appears twice and the first six stones all differ.
 */
#include "game/deal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <vector>

namespace lap {
namespace {

const std::vector<StoneCode> kGame183 = {
    65, 34, 22, 51, 46, 13, 33, 15, 26, 32, 46, 25, 24, 12, 45, 64, 22, 33, 43, 36, 13, 45, 63, 66,
    54, 55, 26, 41, 54, 34, 24, 14, 11, 53, 53, 21, 32, 35, 66, 23, 35, 36, 12, 55, 52, 64, 44, 62,
    61, 61, 44, 62, 56, 31, 16, 63, 43, 56, 65, 15, 25, 51, 14, 21, 31, 23, 16, 42, 11, 52, 41, 42};

// Deal entries are numbered from 1. This copies entries 1 through kStones and leaves out entry 0.
std::vector<StoneCode> entries(const Deal& deal) {
  return std::vector<StoneCode>(deal.entries.begin() + 1, deal.entries.begin() + kStones + 1);
}

TEST(Generator, FirstValuesFromTheStartState) {
  RandomGenerator g;
  EXPECT_FLOAT_EQ(static_cast<float>(g.generatorStep()), 0.7055475f);
  EXPECT_EQ(g.state(), 0xB49EC3u);
  EXPECT_FLOAT_EQ(static_cast<float>(g.generatorStep()), 0.5334240f);
  EXPECT_EQ(g.state(), 0x888E7Au);
  EXPECT_FLOAT_EQ(static_cast<float>(g.generatorStep()), 0.5795186f);
  EXPECT_EQ(g.state(), 0x945B55u);
}

// Seeding with 183 lands on the same state as one step taken from 0x3700C3.
TEST(Generator, SeedsFromTheBitPatternOfMinusG) {
  RandomGenerator g;
  g.setState(0x3700C3);
  g.generatorStep();
  const uint32_t afterOneStep = g.state();
  g.seedFromNumber(183);
  EXPECT_EQ(g.state(), 0x09687Au);
  EXPECT_EQ(afterOneStep, 0x09687Au);
}

TEST(Generator, CornerCasesOfSeeding) {
  RandomGenerator g;
  g.setState(0x123456);
  g.seedFromNumber(0);  // -G is +0: nothing happens at all
  EXPECT_EQ(g.state(), 0x123456u);
  g.seedFromNumber(-1e-42f);  // -G is a tiny positive number
  EXPECT_EQ(g.state(), 0x123456u);
  RandomGenerator stepped;
  stepped.setState(0x123456);
  stepped.generatorStep();
  g.seedFromNumber(-5);  // negative: only one step from the current state
  EXPECT_EQ(g.state(), stepped.state());
}

TEST(Generator, MixesTheClockIntoBitsEightToTwentyThree) {
  RandomGenerator g;
  g.setState(0xABCDEF);
  g.mixInClock(43200.5f);
  const uint64_t bits = std::bit_cast<uint64_t>(43200.5);
  // The clock's double is split into 16-bit words. The XOR of its two top words fills bits 8 to
  // 23, while bits 0 to 7 keep 0xEF from the old state.
  const uint32_t expected = static_cast<uint32_t>((((bits >> 32) ^ (bits >> 48)) & 0xFFFF) << 8) | 0xEF;
  EXPECT_EQ(g.state(), expected);
}

TEST(Deal, GameNumber183DealsTheCheckSequenceIn512Steps) {
  RandomGenerator g;
  g.seedFromNumber(183);
  RandomGenerator counter = g;
  const Deal deal = dealStones(g);
  EXPECT_EQ(entries(deal), kGame183);
  // The slot after the last stone stays empty.
  EXPECT_EQ(deal[73], 0);
  int steps = 0;
  // A copy taken before the deal is stepped until it catches up, which counts the steps the deal
  // used.
  while (counter.state() != g.state()) {
    counter.generatorStep();
    ++steps;
  }
  EXPECT_EQ(steps, 512);
}

TEST(Deal, EveryDealIsAPermutationWithSixDifferentStarts) {
  for (float number : {1.f, 2.f, 183.f, 183.5f, 32000.f, 1e30f, 16777217.f, -7.f}) {
    RandomGenerator g;
    g.seedFromNumber(number);
    const Deal deal = dealStones(g);
    std::map<StoneCode, int> counts;
    for (StoneCode code : entries(deal)) ++counts[code];
    EXPECT_EQ(counts.size(), 36u) << number;
    for (auto [code, n] : counts) EXPECT_EQ(n, 2) << code;
    std::vector<int> patterns, symbols;
    for (int i = 1; i <= 6; ++i) {
      patterns.push_back(patternPartOf(deal[i]));
      symbols.push_back(symbolOf(deal[i]));
    }
    std::sort(patterns.begin(), patterns.end());
    std::sort(symbols.begin(), symbols.end());
    // The first six stones hold one of each pattern part and one of each symbol.
    EXPECT_EQ(patterns, (std::vector<int>{10, 20, 30, 40, 50, 60})) << number;
    EXPECT_EQ(symbols, (std::vector<int>{1, 2, 3, 4, 5, 6})) << number;
  }
}

TEST(Deal, SeedingFollowsTheSinglePrecisionValue) {
  auto dealOf = [](float number) {
    RandomGenerator g;
    g.seedFromNumber(number);
    return entries(dealStones(g));
  };
  EXPECT_NE(dealOf(183), dealOf(183.5f));
  // 16777217 cannot be stored exactly as a float and rounds to 16777216, so the two numbers seed
  // alike.
  EXPECT_EQ(dealOf(16777217.f), dealOf(16777216.f));  // the same single
}

TEST(StoneSet, FilledInItsFixedOrder) {
  const auto set = fillStoneSet();
  // The set runs through codes 11 to 16, then starts again at 11 at index 7. Index 13 holds 21,
  // and indexes 67 and 72 hold 61 and 66.
  EXPECT_EQ(set[1], 11);
  EXPECT_EQ(set[6], 16);
  EXPECT_EQ(set[7], 11);
  EXPECT_EQ(set[13], 21);
  EXPECT_EQ(set[67], 61);
  EXPECT_EQ(set[72], 66);
}

}  // namespace
}  // namespace lap
