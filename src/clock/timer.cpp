/*
 * Draws the game clock, runs the pauses and switches the time limit. clockTick writes the time of
 * day, the minutes played and, with a limit on, the minutes left, and at the limit throws
 * EndOfGame. Each pause arms a screen copied from the current one without F3, so F3 ends it like
 * any key; the paused seconds are added to the game's clockReference when a limit is set, which
 * shifts every later elapsed time. toggleTimer moves the limit between timerSetting and
 * savedTimerSetting.
 */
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

// The message shows for 0.5 s, then the cleared row for 0.15 s; a key in either half ends the
// pause.
constexpr double kPauseMessageSeconds = 0.5;
constexpr double kPauseGapSeconds = 0.15;

// The clock keeps counting past midnight, so elapsed times need no adjustment there.
double elapsedSeconds(const GameState& game, const Clock& clock) { return clock.secondsSinceMidnight() - game.clockReference; }

}  // namespace

void clockTick(const GameState& game, const Screen& screen) {
  Machine& m = screen.machine;
  Display& d = screen.display();
  const Clock& clock = m.clock();
  // Saved and restored at the end, so the tick leaves the text cursor where the screen had it.
  const int row = d.textRow(), column = d.textColumn();
  printAt(screen, place::kTime, "Time:" + clock.timeOfDay().substr(0, 5) + "  ");
  printAt(screen, place::kMinutesPlayed,
          "Minutes played:" + numberText(static_cast<float>(std::floor(elapsedSeconds(game, clock) / 60))) + "  ");
  whiteText(screen);
  if (game.timerState == TimeLimit::On) {
    // Rounded down too: a 45-minute limit with 10.5 minutes played shows 34.
    const double left = std::floor(screen.setup.timerSetting - elapsedSeconds(game, clock) / 60);
    printAt(screen, place::kMinutesLeft, "Minutes left:" + numberText(static_cast<float>(left)) + "  ");
    // Compared in seconds: with a 45-minute limit and a reference of 36000, the game ends at
    // 38700.
    if (clock.secondsSinceMidnight() >= screen.setup.timerSetting * 60.0 + game.clockReference) {
      lightRedText(screen);
      d.moveTo(place::kMinutesLeft.row, place::kMinutesLeft.column);
      // The siren: 50 pairs of 100 Hz and 200 Hz tones before the message.
      for (int i = 0; i < 50; ++i) {
        screen.events.tone(100, 0.3);
        screen.events.tone(200, 0.3);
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
    const bool key = keyWithin(screen.events, kPauseMessageSeconds).has_value();
    clearRow24(screen);
    if (key || keyWithin(screen.events, kPauseGapSeconds)) break;
  }
  const double end = m.clock().secondsSinceMidnight();
  // Tested on the setup's limit, not the game's state; with no limit set the pause is not
  // credited.
  if (screen.setup.timerSetting != 0) game.clockReference += end - start;
}

}  // namespace

void pauseGame(GameState& game, const Screen& screen) {
  // F3 again ends the pause like any other key; a window hidden meanwhile changes nothing.
  EventHandlers handlers = screen.events.screen().without(KeyEvent::F3);
  // The clock tick stays armed here, so a limit can still run out during F3.
  handlers.windowHidden = nullptr;
  const EventScope paused(screen.events, std::move(handlers));
  pauseUntilKey(game, screen, " T i m e  O u t    Press SPACE to continue game");
}

void pauseWhileHidden(GameState& game, const Screen& screen, std::string_view viewName) {
  // Without a running limit a hidden window changes nothing.
  if (game.timerState != TimeLimit::On) return;
  EventHandlers handlers = screen.events.screen().without(KeyEvent::F3);
  handlers.windowHidden = nullptr;
  // Unlike F3 the tick is removed, so no limit check runs until a key ends the pause.
  handlers.clockTick = nullptr;
  const EventScope paused(screen.events, std::move(handlers));
  const std::string message =
      " Paused while the " + std::string(viewName) + " was hidden.  Press SPACE to continue game";
  pauseUntilKey(game, screen, message);
}

void toggleTimer(GameState& game, Setup& setup, Events& events) {
  if (setup.tuneSwitch.isOn()) confirmationBeep(events, setup);
  game.timerState = switched(game.timerState);
  // Off stashes the limit; On restores it, and 45 minutes when nothing was stashed.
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
