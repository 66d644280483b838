#include "course/course.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "base/flow.h"
#include "base/idle.h"
#include "course/commands.h"
#include "course/game_in_words.h"
#include "course/placement.h"
#include "course/play_move.h"
#include "course/replay_note.h"
#include "files/hall_of_fame.h"
#include "files/kept_game.h"
#include "formats/number_text.h"
#include "game/deal.h"
#include "input/key_wait.h"
#include "screen/layout.h"
#include "screen/stones_draw.h"
#include "sound/tunes.h"

namespace lap {

namespace {

// The demo's own game, named "DEMO", runs: it lays its stones by itself at the demo's pace.
bool demoGameRuns(const Setup& setup, const GameState& game) {
  std::string name = game.gameName;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return setup.demo && name == "DEMO";
}

// One turn; returns false when the game is over.
bool turn(Context& ctx) {
  journalGame(ctx);
  GameState& game = ctx.game;
  GameUi& ui = ctx.ui;
  const GamePosition& position = game.position;
  const int current = position.moveNumber();
  printAt(ctx.screen(), place::kStonesLeft, kStones - current > 0 ? "Stones left:" + numberText(static_cast<float>(kStones - current)) + "  "
                                            : std::string("Stones left:None"));
  whiteText(ctx.screen());
  if (ui.easyMode.isOn()) showPreviewStones(ctx.screen(), position, ui.easyMode);
  drawStoneCode(ctx.screen(), currentStoneSquare.column, currentStoneSquare.row, position.currentStone());
  ui.cursor = currentStoneSquare;
  showTurnInWords(ctx);
  // Once every stone has had its turn there is nothing left to look for.
  if (ui.autoPlay.isOff() && position.hasCurrentStone()) checkForLegalMove(ctx);
  if (demoGameRuns(ctx.setup, ctx.game)) {
    clearMatchMessage(ctx.screen());
    waitIdleSteps(ctx.events, 30.0 * ctx.setup.delay);
  }
  for (;;) {
    const std::optional<Move> move = readCommand(ctx);
    clearReplayNote(ctx.screen());
    if (!move) continue;
    if (move->kind == Move::Kind::End) return false;
    const Outcome outcome = playMove(ctx, *move);
    if (outcome.kind != Outcome::Kind::Refused) return true;
    // A recorded square off the board (a damaged file): the player takes over.
    if (outcome.refusal == Refusal::OffBoard) {
      game.replayFlag = false;
      ui.autoPlay = kOff;
    }
  }
}

[[noreturn]] void playTurns(Context& ctx) {
  try {
    // The demo lays its own stones: no key of a turn is asked for.
    const PromptScope turns(ctx.machine.input(), ctx.setup.demo ? Prompt::None : Prompt::Turn);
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
  setGameLabels(d);
  d.showSoftKeys(true);
  drawBoard(ctx.screen());
  const Deal deal = dealStones(ctx.generator);
  ctx.game.timerState = ctx.setup.timerFlag;
  showHelpLine(ctx.screen());
  startLoadedGame(ctx, deal);
}

void startReplay(Context& ctx, const LoadedGame& loaded) {
  printAt(ctx.screen(), 23, 5, std::string(40, ' '));
  ctx.game.replay = loaded.replay;
  ctx.game.replayFlag = true;
  drawBoard(ctx.screen());
  setGameLabels(ctx.display());
  ctx.display().showSoftKeys(true);
  if (!demoGameRuns(ctx.setup, ctx.game)) showReplayNote(ctx.screen());
  startLoadedGame(ctx, loaded.deal);
}

void startLoadedGame(Context& ctx, const Deal& deal) {
  GameState& game = ctx.game;
  if (demoGameRuns(ctx.setup, ctx.game)) ctx.ui.autoPlay = kOn;
  // The starting stones are drawn before the game counts its moves, so the demo does not flash them.
  const GamePosition start = GamePosition::start(deal);
  for (int i = 1; i < kFirstMove; ++i) {
    const Square s = start.placement(i);
    drawStoneCode(ctx.screen(), s.column, s.row, deal[i]);
  }
  game.position = start;
  game.clockReference = ctx.machine.clock().secondsSinceMidnight();
  const KeepingScope keeping(ctx);
  const EventScope armed(ctx.events, gameEvents(ctx));
  playTurns(ctx);
}

void resumeGame(Context& ctx, const KeptGame& kept) {
  Machine& m = ctx.machine;
  Display& d = ctx.display();
  GameState& game = ctx.game;
  d.clearScreen();
  setGameLabels(d);
  d.showSoftKeys(true);
  drawBoard(ctx.screen());
  game.gameNumber = kept.gameNumber;
  ctx.setup.timerSetting = kept.timerSetting;
  ctx.setup.savedTimerSetting = kept.savedTimerSetting;
  game.timerState = kept.timerState;
  ctx.ui.easyMode = kept.easyMode ? kOn : kOff;
  showHelpLine(ctx.screen());
  game.position = kept.position;
  const Board& board = game.position.board();
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      if (board.at(column, row) != 0) drawStoneCode(ctx.screen(), column, row, board.at(column, row));
  showStatus(ctx.screen(), ctx.game.position.score());
  if (game.gameNumber != 0) printAt(ctx.screen(), place::kGameNumber, "Game No.:" + numberText(game.gameNumber));
  // The clock goes on from where the game stood.
  game.clockReference = m.clock().secondsSinceMidnight() - kept.timerStanding - 60.0 * kept.timerSetting;
  const KeepingScope keeping(ctx);
  const EventScope armed(ctx.events, gameEvents(ctx));
  playTurns(ctx);
}

void endGame(Context& ctx) {
  GameState& game = ctx.game;
  // The game as it ended stays kept until its score is in the Hall of Fame (or has no place there).
  journalGame(ctx);
  game.over = true;
  // The game is over: no key of the game acts any more, and the clock stops.
  const EventScope over(ctx.events, {});
  const float finalScore = game.position.finalScore();
  if (ctx.setup.fanfareSwitch.isOn()) ctx.events.playMusic(tune::kFanfareForeground);
  printAt(ctx.screen(), place::kResultLine, "Final Score:" + numberText(finalScore));
  announceEnd(ctx, finalScore);
  ctx.display().newLine();
  if (ctx.setup.fanfareSwitch.isOn()) ctx.events.playMusic(tune::kFanfareBackground);
  if (!ctx.setup.demo) saveScore(ctx, finalScore);
  endKeeping(ctx);
  waitIdleSteps(ctx.events, 20000);
  ctx.game = GameState{};
  throw MenuRestart{};
}

}  // namespace lap
