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
double elapsedSeconds(const GameState& game, const Clock& clock) { return clock.secondsSinceMidnight() - game.clockReference; }

}  // namespace

void clockTick(const GameState& game, const Screen& screen) {
  Machine& m = screen.machine;
  Display& d = screen.display();
  const Clock& clock = m.clock();
  const int row = d.textRow(), column = d.textColumn();
  printAt(screen, place::kTime, "Time:" + clock.timeOfDay().substr(0, 5) + "  ");
  printAt(screen, place::kMinutesPlayed,
          "Minutes played:" + numberText(static_cast<float>(std::floor(elapsedSeconds(game, clock) / 60))) + "  ");
  whiteText(screen);
  if (game.timerState == TimeLimit::On) {
    const double left = std::floor(screen.setup.timerSetting - elapsedSeconds(game, clock) / 60);
    printAt(screen, place::kMinutesLeft, "Minutes left:" + numberText(static_cast<float>(left)) + "  ");
    if (clock.secondsSinceMidnight() >= screen.setup.timerSetting * 60.0 + game.clockReference) {
      lightRedText(screen);
      d.moveTo(place::kMinutesLeft.row, place::kMinutesLeft.column);
      for (int i = 0; i < 50; ++i) {
        m.speaker().tone(100, 0.3);
        m.speaker().tone(200, 0.3);
      }
      d.printText("  GAME OVER        ");
      throw EndOfGame{};
    }
  } else if (game.timerState == TimeLimit::Off) {
    printAt(screen, place::kMinutesLeft, std::string(18, ' '));
  }
  d.moveTo(row, column);
}

namespace {

// Stands still until a key ends the pause, the message flickering on row 24: written, then the
// row cleared. With a limit the paused time does not count.
void pauseUntilKey(GameState& game, const Screen& screen, std::string_view message) {
  Machine& m = screen.machine;
  const double start = m.clock().secondsSinceMidnight();
  for (;;) {
    printAt(screen, 24, 4, message);
    const bool key = keyWithin(m, kPauseMessageSeconds).has_value();
    clearRow24(screen);
    if (key || keyWithin(m, kPauseGapSeconds)) break;
  }
  const double end = m.clock().secondsSinceMidnight();
  if (screen.setup.timerSetting != 0) game.clockReference += end - start;
}

}  // namespace

void pauseGame(GameState& game, const Screen& screen) {
  InputQueue& input = screen.machine.input();
  // F3 again ends the pause like any other key; a window hidden meanwhile changes nothing.
  ArmedEvents armed = input.armedEvents().without(KeyEvent::F3);
  armed.windowHidden = nullptr;
  const EventScope paused(input, std::move(armed));
  pauseUntilKey(game, screen, " T i m e  O u t    Press SPACE to continue game");
}

void pauseWhileHidden(GameState& game, const Screen& screen) {
  if (game.timerState != TimeLimit::On) return;
  InputQueue& input = screen.machine.input();
  ArmedEvents armed = input.armedEvents().without(KeyEvent::F3);
  armed.windowHidden = nullptr;
  armed.clockTick = nullptr;
  const EventScope paused(input, std::move(armed));
  pauseUntilKey(game, screen, " Paused while the window was hidden.  Press SPACE to continue game");
}

void toggleTimer(GameState& game, Setup& setup, Speaker& speaker) {
  if (setup.tuneSwitch.isOn()) confirmationBeep(speaker, setup);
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
