#include "input/cursor.h"

#include <gtest/gtest.h>

#include "course/commands.h"
#include "formats/demo_record.h"
#include "formats/saved_game_format.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/script.h"

namespace lap {
namespace {

// The cursor's moves need nothing but the turn's interface state and the board.
class Cursor : public ::testing::Test {
 protected:
  Square moved(Square from, Direction direction) {
    setCursor(ui, from);
    moveCursor(ui, position.board(), direction);
    return ui.cursor;
  }
  GamePosition position = numberedGame(183);  // the six starting stones; (5, 3) and (6, 4) inside
  GameUi ui;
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
}

TEST_F(Cursor, SkipPassesOverLaidStones) {
  ui.skipFlag = kOn;
  EXPECT_EQ(moved({4, 3}, Direction::Right), (Square{6, 3}));  // over (5, 3)
  EXPECT_EQ(moved({6, 5}, Direction::Up), (Square{6, 3}));     // over (6, 4)
  EXPECT_EQ(moved({1, 0}, Direction::Left), (Square{10, 0}));  // over (0, 0) and, wrapping, (11, 0)
  ui.skipFlag = kOff;
  EXPECT_EQ(moved({4, 3}, Direction::Right), (Square{5, 3}));
}

TEST_F(Cursor, SkipOverTenLaidStonesParksBesideTheCurrentStone) {
  // The demo's finished board: rows 2 and 3 are laid from column 1 to column 10.
  const auto demo = parseSavedGame(demoRecord());
  position = GamePosition::start(demo->deal);
  position.replay({demo->replay.begin() + kFirstMove, demo->replay.begin() + kLastMove});
  ui.skipFlag = kOn;
  EXPECT_EQ(moved({11, 2}, Direction::Left), (Square{14, 3}));
  EXPECT_EQ(ui.skipCounter, 0);
  EXPECT_EQ(moved({0, 3}, Direction::Right), (Square{14, 3}));
  EXPECT_EQ(moved({0, 4}, Direction::Right), (Square{9, 4}));  // eight laid, then a free square
  EXPECT_EQ(moved({9, 4}, Direction::Left), (Square{11, 4}));  // nine laid, the tenth square free
}

TEST(SkipKey, F2SwitchesSkipOnAndOffAgain) {
  HeadlessMachine keys(MachineOptions{}, parseScript("key F2\nkey a\nkey F2\nkey b\n").lines);
  Context game(keys);
  const EventScope armed(game.events, gameEvents(game));
  auto readUntil = [&](char wanted) {
    for (;;) {
      if (const auto key = keys.input().readKey(); key && key->is(wanted)) return;
      game.events.poll();
    }
  };
  readUntil('a');
  EXPECT_EQ(game.ui.skipFlag, kOn);
  readUntil('b');
  EXPECT_EQ(game.ui.skipFlag, kOff);
}

TEST(CursorKey, EndsTheFollowingOfARecordedGameAndShowsTheFrame) {
  HeadlessMachine machine(MachineOptions{}, {});
  Context ctx(machine);
  ctx.game.position = numberedGame(183);
  ctx.game.replayFlag = true;
  setCursor(ctx.ui, {4, 4});
  cursorKey(ctx.game, ctx.ui, ctx.screen(), Direction::Down);
  EXPECT_FALSE(ctx.game.replayFlag);
  EXPECT_EQ(ctx.ui.cursor, (Square{4, 5}));
  EXPECT_TRUE(ctx.ui.keyboardCursor);
}

}  // namespace
}  // namespace lap
