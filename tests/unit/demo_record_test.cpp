/*
 * Checks the built-in demo record against the game rules. Parsed as a saved game, its replay must
 * cover distinct board squares and open with the starting squares. Its deal must equal the deal
 * from seed 183, with each stone code twice, and replaying moves 7 onward must find every
 * placement legal and reach the stated score.
 */
#include "demo/demo_record.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "files/saved_game_format.h"
#include "game/deal.h"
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
  // 36 codes with two stones each make 72 stones, so 72 distinct squares means no square is laid
  // twice.
  EXPECT_EQ(squares.size(), 72u);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(record->replay[i], kStartingSquares[i - 1]);
  std::map<StoneCode, int> counts;
  for (int i = 1; i <= kStones; ++i) ++counts[record->deal[i]];
  EXPECT_EQ(counts.size(), 36u);
  for (auto [code, n] : counts) EXPECT_EQ(n, 2) << code;
  RandomGenerator generator;
  generator.seedFromNumber(183);
  const Deal dealt = dealStones(generator);
  for (int i = 1; i <= kStones; ++i) EXPECT_EQ(record->deal[i], dealt[i]) << i;
}

TEST(DemoRecord, EveryMoveIsLegalAndTheGameScoresTenZavevos) {
  const auto record = parseSavedGame(demoRecord());
  Board board;
  // The six starting stones are set without any legality check.
  for (int i = 1; i <= 6; ++i) board.set(record->replay[i].column, record->replay[i].row, record->deal[i]);
  ScoreState score;
  for (int i = 7; i <= kStones; ++i) {
    const Square s = record->replay[i];
    ASSERT_EQ(board.at(s.column, s.row), 0) << i;
    const MatchKind kind = decidePlacement(countNeighbours(board, record->deal[i], s.column, s.row));
    ASSERT_NE(kind, MatchKind::None) << "move " << i;
    // Every move must be legal, but only matches on inner squares add to the score.
    if (isInnerSquare(s.column, s.row)) scoreMatch(score, kind);
    board.set(s.column, s.row, record->deal[i]);
  }
  // Counter 3 is the count the server tool prints as "zavevos"; ten of them come with bonus 1024
  // and a final score of 30402.
  EXPECT_EQ(score.matchCounters[3], 10);
  EXPECT_EQ(score.bonus, 1024);
  EXPECT_EQ(score.score, 30402);
}

}  // namespace
}  // namespace lap
