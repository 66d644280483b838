#include "clock/timer.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "base/flow.h"
#include "formats/number_text.h"
#include "input/key_wait.h"
#include "screen/layout.h"
#include "sound/tunes.h"

namespace lap {

namespace {

constexpr double kPauseMessageSeconds = 0.5;
constexpr double kPauseGapSeconds = 0.15;

// The clock keeps counting past midnight, so elapsed times need no adjustment there.
double elapsedSeconds(Context& ctx) { return ctx.machine.clock().secondsSinceMidnight() - ctx.game.clockReference; }

bool limitReached(Context& ctx) {
  return ctx.machine.clock().secondsSinceMidnight() >= ctx.setup.timerSetting * 60.0 + ctx.game.clockReference;
}

}  // namespace

void clockTick(Context& ctx) {
  Machine& m = ctx.machine;
  Display& d = ctx.display();
  const int row = d.textRow(), column = d.textColumn();
  printAt(ctx, place::kTime, "Time:" + m.clock().timeOfDay().substr(0, 5) + "  ");
  printAt(ctx, place::kMinutesPlayed, "Minutes played:" + numberText(static_cast<float>(std::floor(elapsedSeconds(ctx) / 60))) + "  ");
  whiteText(ctx);
  if (ctx.game.timerState == TimeLimit::On) {
    const double left = std::floor(ctx.setup.timerSetting - elapsedSeconds(ctx) / 60);
    printAt(ctx, place::kMinutesLeft, "Minutes left:" + numberText(static_cast<float>(left)) + "  ");
    if (limitReached(ctx)) {
      lightRedText(ctx);
      d.moveTo(place::kMinutesLeft.row, place::kMinutesLeft.column);
      for (int i = 0; i < 50; ++i) {
        m.speaker().tone(100, 0.3);
        m.speaker().tone(200, 0.3);
      }
      d.printText("  GAME OVER        ");
      throw EndOfGame{};
    }
  } else if (ctx.game.timerState == TimeLimit::Off) {
    printAt(ctx, place::kMinutesLeft, std::string(18, ' '));
  }
  d.moveTo(row, column);
}

namespace {

// Stands still until a key ends the pause, the message flickering on row 24: written, then the
// row cleared. With a limit the paused time does not count.
void pauseUntilKey(Context& ctx, std::string_view message) {
  Machine& m = ctx.machine;
  const double start = m.clock().secondsSinceMidnight();
  for (;;) {
    printAt(ctx, 24, 4, message);
    const bool key = keyWithin(ctx, kPauseMessageSeconds).has_value();
    clearRow24(ctx);
    if (key || keyWithin(ctx, kPauseGapSeconds)) break;
  }
  const double end = m.clock().secondsSinceMidnight();
  if (ctx.setup.timerSetting != 0) ctx.game.clockReference += end - start;
}

}  // namespace

void pauseGame(Context& ctx) {
  InputQueue& input = ctx.machine.input();
  // F3 again ends the pause like any other key; a window hidden meanwhile changes nothing.
  ArmedEvents armed = input.armedEvents().without(KeyEvent::F3);
  armed.windowHidden = nullptr;
  const EventScope paused(input, std::move(armed));
  pauseUntilKey(ctx, " T i m e  O u t    Press SPACE to continue game");
}

void pauseWhileHidden(Context& ctx) {
  if (ctx.game.timerState != TimeLimit::On) return;
  InputQueue& input = ctx.machine.input();
  ArmedEvents armed = input.armedEvents().without(KeyEvent::F3);
  armed.windowHidden = nullptr;
  armed.clockTick = nullptr;
  const EventScope paused(input, std::move(armed));
  pauseUntilKey(ctx, " Paused while the window was hidden.  Press SPACE to continue game");
}

void toggleTimer(Context& ctx) {
  if (ctx.setup.tuneSwitch.isOn()) confirmationBeep(ctx);
  GameState& game = ctx.game;
  Setup& setup = ctx.setup;
  game.timerState = switched(game.timerState);
  if (game.timerState == TimeLimit::Off) {
    setup.savedTimerSetting = setup.timerSetting;
    setup.timerSetting = 0;
  } else if (game.timerState == TimeLimit::On) {
    setup.timerSetting = setup.savedTimerSetting;
    setup.savedTimerSetting = 0;
    if (setup.timerSetting == 0) setup.timerSetting = 45;
  }
}

}  // namespace lap
