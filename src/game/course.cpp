/*
 * Runs one game on the screen from the first stone to the return to the menu. startGame prepares
 * the screen, keys and a fresh deal, then hands over to startLoadedGame, which lays the six
 * starting stones, starts the clock and enters the turn loop. Each turn shows the current stone
 * and waits for commands until ENTER lays a stone or a pass moves on. When a turn reports the end,
 * or EndOfGame is thrown, endGame adds the end bonus, saves the score outside the demo and throws
 * MenuRestart, so none of these calls returns.
 */
#include "game/course.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "clock/idle.h"
#include "files/hall_of_fame.h"
#include "game/placement.h"
#include "input/commands.h"
#include "input/key_wait.h"
#include "platform/number_text.h"
#include "screen/layout.h"
#include "screen/stones_draw.h"
#include "shell/flow.h"
#include "sound/tunes.h"

namespace lap {

namespace {

constexpr int kLastMove = 73;

// The demo needs both the demo flag at 1 and the game name DEMO in any letter case; e.g. "demo"
// counts, "DEMO1" does not.
bool isDemo(const Context& ctx) {
  std::string name = ctx.game.gameName;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return ctx.setup.demoFlag == 1 && name == "DEMO";
}

// ENTER: lays the current stone on the cursor square (or its recorded square while replaying).
// Returns whether the stone was laid.
bool layStone(Context& ctx) {
  GameState& game = ctx.game;
  const int current = game.moveNumber;
  // A (0, 0) replay entry marks the end of the recording, so replaying stops and the cursor square
  // is used instead.
  if (game.replay[current] == Square{0, 0}) game.replayFlag = 0;
  if (game.replayFlag == 1) {
    game.cursorColumn = game.replay[current].column;
    game.cursorRow = game.replay[current].row;
  }
  const int column = game.cursorColumn, row = game.cursorRow;
  const bool bothSwitches = ctx.setup.tuneSwitch == 1 && ctx.setup.soundSwitch == 1;
  if (!isOnBoard(column, row)) {
    // A recorded square off the board (a damaged file): refused, and the player takes over.
    if (bothSwitches) ctx.machine.tone(300, 1);
    game.replayFlag = 0;
    game.autoPlay = -1;
    return false;
  }
  // The taken square is refused here because testPlacement never checks whether the square is
  // empty.
  if (ctx.board.at(column, row) != 0) {
    if (bothSwitches) ctx.machine.tone(300, 1);
    return false;
  }
  game.testOnly = false;
  if (!testPlacement(ctx, column, row)) return false;
  drawStoneCode(ctx, column, row, ctx.deal[current]);
  game.placements[current] = Square{column, row};
  showStatus(ctx);
  game.history[current] = MoveRecord{game.scores.matchCounters, game.scores.score, game.scores.bonus};
  if (game.gameNumber != 0) printAt(ctx, 20, 60, "Game No.:" + numberText(game.gameNumber));
  // The board takes the stone only after the test, so the neighbour count never sees the stone
  // itself.
  ctx.board.set(column, row, ctx.deal[current]);
  game.moveNumber = current + 1;
  return true;
}

// One turn; returns false when the game is over.
bool turn(Context& ctx) {
  GameState& game = ctx.game;
  const int current = game.moveNumber;
  // At move 7 this reads 65 stones left; from move 72 on the count is 0 or less, so it reads None.
  printAt(ctx, 8, 60, 72 - current > 0 ? "Stones left:" + numberText(static_cast<float>(72 - current)) + "  "
                                       : std::string("Stones left:None"));
  whiteText(ctx);
  if (game.easyMode == 1)
    for (int k = 0; k < 3; ++k) drawStoneCode(ctx, previewSquares[k].column, previewSquares[k].row, ctx.deal[current + 1 + k]);
  drawStoneCode(ctx, currentStoneSquare.column, currentStoneSquare.row, ctx.deal[current]);
  game.cursorColumn = currentStoneSquare.column;
  game.cursorRow = currentStoneSquare.row;
  if (game.autoPlay == -1) checkForLegalMove(ctx);
  if (isDemo(ctx)) {
    clearMatchMessage(ctx);
    waitIdleSteps(ctx, 30.0 * ctx.setup.delay);
  }
  for (;;) {
    const std::string command = readCommand(ctx);
    if (command == kEnter) {
      if (game.moveNumber == kLastMove) return false;
      if (layStone(ctx)) return game.moveNumber <= kLastMove;
    } else if (command == kPassOn) {
      // Passing stone 72 reaches 73 and still returns true; in the next turn, ENTER or another
      // pass ends the game.
      ++game.moveNumber;
      return game.moveNumber <= kLastMove;
    }
  }
}

// The loop ends when a turn returns false or EndOfGame is thrown from inside a turn, and endGame
// then leaves by throwing MenuRestart.
[[noreturn]] void playTurns(Context& ctx) {
  try {
    while (turn(ctx)) {
    }
  } catch (const EndOfGame&) {
  }
  endGame(ctx);
}

}  // namespace

void startGame(Context& ctx) {
  Display& d = ctx.display();
  d.clearScreen();
  bindKeys(ctx);
  d.showSoftKeys(true);
  drawBoard(ctx);
  ctx.deal = dealStones(ctx.generator);
  ctx.game.timerState = ctx.setup.timerFlag;
  showHelpLine(ctx);
  startLoadedGame(ctx);
}

void startLoadedGame(Context& ctx) {
  GameState& game = ctx.game;
  if (isDemo(ctx)) game.autoPlay = 1;
  ctx.machine.setKeyEventOn(KeyEvent::F9, true);
  // Deal entries 1-6 go to the starting squares in order, on screen, on the board and in
  // placements, so the first turn is move 7.
  for (int i = 1; i <= 6; ++i) {
    const Square s = kStartingSquares[i - 1];
    drawStoneCode(ctx, s.column, s.row, ctx.deal[i]);
    ctx.board.set(s.column, s.row, ctx.deal[i]);
    game.placements[i] = s;
  }
  game.clockReference = ctx.machine.secondsSinceMidnight();
  ctx.machine.setTimerEventOn(true);
  game.moveNumber = 7;
  playTurns(ctx);
}

void endGame(Context& ctx) {
  Machine& m = ctx.machine;
  GameState& game = ctx.game;
  // The game is over: no key of the game acts any more.
  for (int e = 0; e < kKeyEventCount; ++e) m.setKeyEventOn(static_cast<KeyEvent>(e), false);
  // The bonus follows how far the move number stopped short of 73: 71 gives 100, 72 gives 500, 73
  // gives 1000, and anything earlier gives nothing.
  switch (kLastMove - game.moveNumber) {
    case 2: game.scores.score += 100; break;
    case 1: game.scores.score += 500; break;
    case 0: game.scores.score += 1000; break;
    default: break;
  }
  m.setTimerEventOn(false);
  if (ctx.setup.fanfareSwitch == 1) m.playMusic(tune::kFanfareForeground);
  printAt(ctx, 21, 60, "Final Score:" + numberText(game.scores.score));
  ctx.display().newLine();
  if (ctx.setup.fanfareSwitch == 1) m.playMusic(tune::kFanfareBackground);
  if (ctx.setup.demoFlag != 1) saveScore(ctx);
  waitIdleSteps(ctx, 20000);
  ctx.game = GameState{};
  throw MenuRestart{};
}

}  // namespace lap
