/*
 * Checks the built-in demo record. Its replay and deal must be well formed, and the deal must be
 * the one game 183 deals. Replaying its moves must be legal and give the recorded score.
 */
#include "formats/demo_record.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "formats/saved_game_format.h"
#include "game/deal.h"
#include "game/position.h"
#include "game/rules.h"

namespace lap {
namespace {

TEST(DemoRecord, KeepsItsInvariants) {
  const auto record = parseSavedGame(demoRecord());
  ASSERT_TRUE(record);
  std::set<std::pair<int, int>> squares;
  for (int i = 1; i <= kStones; ++i) {
    const Square s = record->replay[i];
    EXPECT_TRUE(isOnBoard(s.column, s.row)) << i;
    squares.insert({s.column, s.row});
  }
  // 72 distinct squares means no square is used twice.
  EXPECT_EQ(squares.size(), 72u);
  // The first six replay squares are the starting squares, in the same order.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(record->replay[i], kStartingSquares[i - 1]);
  std::map<StoneCode, int> counts;
  for (int i = 1; i <= kStones; ++i) ++counts[record->deal[i]];
  EXPECT_EQ(counts.size(), 36u);
  for (auto [code, n] : counts) EXPECT_EQ(n, 2) << code;
  RandomGenerator generator;
  generator.seedFromNumber(183);
  const Deal dealt = dealStones(generator);
  // Compared entry by entry with a fresh deal for game number 183.
  for (int i = 1; i <= kStones; ++i) EXPECT_EQ(record->deal[i], dealt[i]) << i;
}

TEST(DemoRecord, EveryMoveIsLegalAndTheGameScoresTenZavevos) {
  const auto record = parseSavedGame(demoRecord());
  GamePosition position = GamePosition::start(record->deal);
  const std::vector<Square> moves(record->replay.begin() + kFirstMove, record->replay.begin() + kLastMove);
  EXPECT_EQ(position.replay(moves), kStones - 6);
  EXPECT_EQ(position.score().matchCounters[3], 10);
  EXPECT_EQ(position.score().bonus, 1024);
  EXPECT_EQ(position.score().score, 30402);
  // The final score is 1000 above the running score of 30402.
  EXPECT_EQ(position.finalScore(), 31402);
}

}  // namespace
}  // namespace lap
