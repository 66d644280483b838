#include "input/cursor.h"

#include <gtest/gtest.h>

#include "course/commands.h"
#include "formats/demo_record.h"
#include "formats/saved_game_format.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/script.h"

namespace lap {
namespace {

class Cursor : public ::testing::Test {
 protected:
  Cursor() : machine(MachineOptions{}, {}), ctx(machine) {
    ctx.game.position = numberedGame(183);  // the six starting stones; (5, 3) and (6, 4) inside
  }
  Square moved(Square from, Direction direction) {
    setCursor(ctx.game, from.column, from.row);
    cursorMove(ctx, direction);
    return {ctx.game.cursorColumn, ctx.game.cursorRow};
  }
  HeadlessMachine machine;
  Context ctx;
};

TEST_F(Cursor, MovesJumpsAndWraps) {
  const struct {
    Square from;
    Direction direction;
    Square to;
  } cases[] = {
      // From the current stone onto the board, also onto a stone.
      {{13, 3}, Direction::Up, {5, 1}},
      {{13, 3}, Direction::Down, {6, 6}},
      {{13, 3}, Direction::Left, {1, 3}},
      {{13, 3}, Direction::Right, {10, 4}},
      // One square, wrapping at every edge.
      {{4, 4}, Direction::Up, {4, 3}},
      {{4, 4}, Direction::Right, {5, 4}},
      {{11, 2}, Direction::Right, {0, 2}},
      {{0, 2}, Direction::Left, {11, 2}},
      {{3, 0}, Direction::Up, {3, 7}},
      {{3, 7}, Direction::Down, {3, 0}},
      // Parked beside the current stone, the raw numbers move on.
      {{14, 3}, Direction::Up, {14, 2}},
      {{14, 3}, Direction::Left, {13, 3}},
      {{14, 3}, Direction::Right, {0, 3}},
  };
  for (const auto& c : cases) {
    const Square to = moved(c.from, c.direction);
    EXPECT_EQ(to, c.to) << c.from.column << "," << c.from.row << " direction " << static_cast<int>(c.direction);
  }
  EXPECT_TRUE(ctx.game.keyboardCursor);
}

TEST_F(Cursor, SkipPassesOverLaidStones) {
  ctx.game.skipFlag = kOn;
  EXPECT_EQ(moved({4, 3}, Direction::Right), (Square{6, 3}));  // over (5, 3)
  EXPECT_EQ(moved({6, 5}, Direction::Up), (Square{6, 3}));     // over (6, 4)
  EXPECT_EQ(moved({1, 0}, Direction::Left), (Square{10, 0}));  // over (0, 0) and, wrapping, (11, 0)
  ctx.game.skipFlag = kOff;
  EXPECT_EQ(moved({4, 3}, Direction::Right), (Square{5, 3}));
}

TEST_F(Cursor, SkipOverTenLaidStonesParksBesideTheCurrentStone) {
  // The demo's finished board: rows 2 and 3 are laid from column 1 to column 10.
  const auto demo = parseSavedGame(demoRecord());
  ctx.game.position = GamePosition::start(demo->deal);
  ctx.game.position.replay({demo->replay.begin() + kFirstMove, demo->replay.begin() + kLastMove});
  ctx.game.skipFlag = kOn;
  EXPECT_EQ(moved({11, 2}, Direction::Left), (Square{14, 3}));
  EXPECT_EQ(ctx.game.skipCounter, 0);
  EXPECT_EQ(moved({0, 3}, Direction::Right), (Square{14, 3}));
  EXPECT_EQ(moved({0, 4}, Direction::Right), (Square{9, 4}));  // eight laid, then a free square
  EXPECT_EQ(moved({9, 4}, Direction::Left), (Square{11, 4}));  // nine laid, the tenth square free
}

TEST(SkipKey, F2SwitchesSkipOnAndOffAgain) {
  HeadlessMachine keys(MachineOptions{}, parseScript("key F2\nkey a\nkey F2\nkey b\n").lines);
  Context game(keys);
  bindKeys(game);
  auto readUntil = [&](char wanted) {
    for (;;) {
      if (const auto key = keys.readKey(); key && key->is(wanted)) return;
      keys.poll();
    }
  };
  readUntil('a');
  EXPECT_EQ(game.game.skipFlag, kOn);
  readUntil('b');
  EXPECT_EQ(game.game.skipFlag, kOff);
}

TEST_F(Cursor, AnArrowKeyEndsTheFollowingOfARecordedGame) {
  ctx.game.replayFlag = true;
  moved({4, 4}, Direction::Down);
  EXPECT_FALSE(ctx.game.replayFlag);
}

}  // namespace
}  // namespace lap
