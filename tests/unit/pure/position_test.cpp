#include "game/position.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "formats/demo_record.h"
#include "formats/saved_game_format.h"

namespace lap {
namespace {

// Two positions stand the same when everything a player sees or the end of the game uses is equal.
void expectSame(const GamePosition& a, const GamePosition& b, const std::string& where) {
  EXPECT_EQ(a.board(), b.board()) << where;
  EXPECT_EQ(a.moveNumber(), b.moveNumber()) << where;
  EXPECT_EQ(a.score(), b.score()) << where;
  EXPECT_EQ(a.finalScore(), b.finalScore()) << where;
  EXPECT_EQ(a.legalSquares().size(), b.legalSquares().size()) << where;
}

// The demo's game: every kind of move, ten Zavevos among them.
struct DemoGame {
  GamePosition start;
  std::vector<Square> moves;  // stones 7-72
  DemoGame() {
    const auto record = parseSavedGame(demoRecord());
    start = GamePosition::start(record->deal);
    moves.assign(record->replay.begin() + kFirstMove, record->replay.begin() + kLastMove);
  }
};

TEST(GamePosition, StartsWithTheSixStartingStones) {
  const GamePosition position = numberedGame(183);
  const StoneCode starting[6] = {65, 34, 22, 51, 46, 13};
  for (int i = 1; i < kFirstMove; ++i) {
    EXPECT_EQ(position.placement(i), kStartingSquares[i - 1]);
    EXPECT_EQ(position.board().at(kStartingSquares[i - 1].column, kStartingSquares[i - 1].row), starting[i - 1]);
  }
  EXPECT_EQ(position.moveNumber(), kFirstMove);
  EXPECT_EQ(position.currentStone(), 33);
  EXPECT_EQ(position.stonesOnBoard(), 6);
  EXPECT_EQ(position.score(), ScoreState{});
  EXPECT_FALSE(position.canTakeBack());
  EXPECT_EQ(position.legalSquares().size(), 4u);
}

TEST(GamePosition, RefusesWithItsReason) {
  GamePosition position = numberedGame(183);  // stone 33 is current
  const struct {
    Square square;
    Refusal refusal;
  } cases[] = {
      {{12, 0}, Refusal::OffBoard},  {{13, 3}, Refusal::OffBoard},    {{-1, 2}, Refusal::OffBoard},
      {{0, 0}, Refusal::Occupied},   {{3, 3}, Refusal::NoNeighbour}, {{1, 0}, Refusal::Mismatch},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(position.judgeLaying(c.square).refusal, c.refusal) << c.square.column << "," << c.square.row;
    const GamePosition before = position;
    EXPECT_FALSE(position.lay(c.square));
    expectSame(position, before, "after a refusal");
  }
  EXPECT_TRUE(position.judgeLaying({7, 4}).legal());
}

TEST(GamePosition, TakeBackAndRedoAfterEveryKindOfMove) {
  const DemoGame demo;
  GamePosition position = demo.start;
  std::set<int> kinds;  // 0 for a stone on an edge square, else the match kind
  for (const Square& square : demo.moves) {
    const GamePosition before = position;
    const auto laid = position.lay(square);
    ASSERT_TRUE(laid) << "move " << before.moveNumber();
    kinds.insert(laid->scored ? static_cast<int>(laid->kind) : 0);
    const GamePosition after = position;

    GamePosition undone = after;
    EXPECT_EQ(undone.takeBack(), square);
    expectSame(undone, before, "take-back of move " + std::to_string(before.moveNumber()));
    EXPECT_EQ(undone.score().bonusEarned, before.score().bonusEarned);
    EXPECT_EQ(undone.takeBacks(), before.takeBacks() + 1);
    ASSERT_EQ(undone.redoSquare(), square);
    ASSERT_TRUE(undone.lay(*undone.redoSquare()));
    expectSame(undone, after, "redo of move " + std::to_string(before.moveNumber()));

    // A pass, taken back, leaves the game as it was; so does a take-back across a pass.
    GamePosition passed = before;
    passed.pass();
    EXPECT_EQ(passed.takeBack(), std::nullopt);
    expectSame(passed, before, "take-back of a pass at move " + std::to_string(before.moveNumber()));
  }
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(position.score().matchCounters[3], 10);
}

TEST(GamePosition, TakingBackAStoneLaidAfterAPassKeepsTheScoreBeforeIt) {
  const DemoGame demo;
  GamePosition position = demo.start;
  position.replay({demo.moves.begin(), demo.moves.begin() + 20});
  const GamePosition beforePass = position;
  position.pass();                         // the stone of move 27 goes on
  const GamePosition beforeLay = position;
  const Square square = position.legalSquares().front();
  ASSERT_TRUE(position.lay(square));        // the stone of move 28
  EXPECT_EQ(position.takeBack(), square);
  expectSame(position, beforeLay, "the stone after the pass taken back");
  EXPECT_GT(position.score().score, 0);
  EXPECT_EQ(position.takeBack(), std::nullopt);  // then the pass
  expectSame(position, beforePass, "the pass taken back");
  EXPECT_EQ(position.currentStone(), demo.start.deal()[27]);
  // Every starting stone is still where it was.
  for (int i = 1; i < kFirstMove; ++i)
    EXPECT_NE(position.board().at(kStartingSquares[i - 1].column, kStartingSquares[i - 1].row), 0);
}

TEST(GamePosition, TheEndBonusCountsTheStonesOnTheBoard) {
  const DemoGame demo;
  GamePosition complete = demo.start;
  ASSERT_EQ(complete.replay(demo.moves), kStones - 6);
  const float score = complete.score().score;
  const struct {
    int takenBack;
    float bonus;
  } byStonesLeft[] = {{0, 1000}, {1, 500}, {2, 100}, {3, 0}, {10, 0}};
  for (const auto& c : byStonesLeft) {
    GamePosition position = complete;
    for (int i = 0; i < c.takenBack; ++i) position.takeBack();
    EXPECT_EQ(position.finalScore() - position.score().score, c.bonus) << c.takenBack << " stones left";
  }
  EXPECT_EQ(complete.finalScore(), score + 1000);

  // Stones passed are stones not laid: passing all 66 earns nothing.
  GamePosition passedAll = demo.start;
  for (int i = kFirstMove; i <= kStones; ++i) passedAll.pass();
  EXPECT_EQ(passedAll.moveNumber(), kLastMove);
  EXPECT_EQ(passedAll.finalScore(), 0);

  // The last stone passed: one stone not laid.
  GamePosition lastPassed = demo.start;
  lastPassed.replay({demo.moves.begin(), demo.moves.end() - 1});
  lastPassed.pass();
  EXPECT_EQ(lastPassed.moveNumber(), kLastMove);
  EXPECT_EQ(lastPassed.finalScore() - lastPassed.score().score, 500);

  // With every stone down there is none left to pass: the move number stays, as the kept game's
  // "=Move number next" (7 to 73) must.
  lastPassed.pass();
  EXPECT_EQ(lastPassed.moveNumber(), kLastMove);
  EXPECT_EQ(lastPassed.movesMade().size(), static_cast<size_t>(kStones - kFirstMove + 1));
}

TEST(GamePosition, NoGameHasNoStoneAndNoBonus) {
  GamePosition none;
  EXPECT_FALSE(none.hasCurrentStone());
  EXPECT_FALSE(none.canTakeBack());
  EXPECT_TRUE(none.legalSquares().empty());
  EXPECT_FALSE(none.lay({5, 5}));
  EXPECT_EQ(none.finalScore(), 0);
}

TEST(GamePosition, ReplayStopsAtTheFirstRefusedSquare) {
  const DemoGame demo;
  GamePosition position = demo.start;
  std::vector<Square> moves(demo.moves.begin(), demo.moves.begin() + 5);
  moves.insert(moves.begin() + 3, Square{0, 0});  // taken by a starting stone
  EXPECT_EQ(position.replay(moves), 3);
  EXPECT_EQ(position.moveNumber(), kFirstMove + 3);
}

TEST(GamePosition, ReplayPassesARecordedPass) {
  const DemoGame demo;
  GamePosition passed = demo.start;
  EXPECT_EQ(passed.replay({demo.moves[0], kPassedSquare, demo.moves[2]}), 3);
  EXPECT_EQ(passed.moveNumber(), kFirstMove + 3);
  EXPECT_EQ(passed.stonesOnBoard(), 8);
  EXPECT_EQ(passed.placement(kFirstMove + 1), (Square{0, 0}));
}

}  // namespace
}  // namespace lap
