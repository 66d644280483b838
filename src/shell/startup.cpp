#include "shell/startup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/error_rule.h"
#include "base/flow.h"
#include "clock/timer.h"
#include "formats/cp437.h"
#include "help/quick_help.h"
#include "input/key_wait.h"
#include "platform/disk/play_folder.h"
#include "screen/layout.h"
#include "shell/switches.h"

namespace lap {

namespace {

const char* kCredits[3] = {
    "Lay all 72 stones on the board, each next to stones it matches",
    "by symbol or by pattern. Four matches at once make a Zavevo and",
    "double your Bonus. Edge squares never score.",
};
// The author credit: "Lapidora for Linux, 2026", or where else this build runs.
std::string authorCredit(const FrontEnd& frontEnd) {
  std::string credit = "Lapidora ";
  credit += frontEnd.edition();
  credit += ", 2026";
  return credit;
}

// `hurried`: a player coming back to a kept game; a key then ends the title at once, without
// waiting for the next frame.
void titleScreen(Context& ctx, bool hurried) {
  Machine& m = ctx.machine;
  Display& d = ctx.display();
  d.setDisplayMode(kGraphicsMode, 0, 0);
  d.drawBox(2, 2, 638, 348, 15);
  d.drawBox(6, 6, 634, 344, 15);
  d.drawBox(10, 10, 630, 340, 15);
  d.setTextColour(15, 0);
  printAt(ctx.screen(), 4, 14, "            Vantrel Software presents");
  for (int i = 0; i < 3; ++i) printAt(ctx.screen(), 18 + i, 6, kCredits[i]);
  printAt(ctx.screen(), 23, 15, "           Press SPACEBAR to continue");
  if (!m.soundDevice()) printAt(ctx.screen(), 21, 24, "no sound device: playing silently");
  ClickWait clicks(m);
  int phase = 1;
  int creditColumn = 21, titleColumn = 28;
  double noted = 0;
  for (bool first = true;; first = false) {
    phase = -phase;
    if (!first) {
      while (m.clock().secondsSinceMidnight() - noted < 1 && !(hurried && m.input().inputWaiting())) ctx.events.poll();
    }
    noted = m.clock().secondsSinceMidnight();
    if (phase == -1) {
      creditColumn = 21;
      titleColumn = 28;
    }
    const bool keyRead = keyOrClick(m).has_value();
    if (keyRead) ctx.events.tone(3500, 0.5);
    if (phase == 1) {
      creditColumn = 24;
      titleColumn = 29;
    }
    printAt(ctx.screen(), 7, titleColumn, "   L A P I D O R A   ");
    printAt(ctx.screen(), 9, 6, std::string(60, ' '));
    std::string credit = authorCredit(ctx.frontEnd);
    credit.resize(static_cast<size_t>(69 - creditColumn + 1), ' ');
    printAt(ctx.screen(), 9, creditColumn, credit);
    ctx.events.tone(300, 0.5);
    ctx.events.tone(500, 0.3);
    if (keyRead) return;
  }
}

// Under the farewell's "Your saves, set-ups and scores are kept in": the play folder, centred
// inside the farewell's frame.
void showPlayFolder(Context& ctx) {
  constexpr size_t kRoom = 58;
  std::string shown = utf8ToCp437(ctx.machine.playFolder());
  // A line end or another control character in a folder's name would end or move the line.
  std::replace_if(shown.begin(), shown.end(), [](unsigned char c) { return c < ' ' || c == 127; }, '?');
  const std::string folder = keepingTheEnd(shown, kRoom);
  ctx.display().setTextColour(15, 0);
  printAt(ctx.screen(), 17, 41 - static_cast<int>(folder.size() + 1) / 2, folder);
}

}  // namespace

void startupFailure(Context& ctx, std::string_view message) {
  Display& d = ctx.display();
  d.setDisplayMode(kTextMode, 0, 0);
  d.clearScreen();
  printAt(ctx.screen(), 12, 1, message);
  d.newLine();
  d.newLine();
  d.newLine();
  throw ProgramEnd{1};
}

KeyPress startFromEntry(Context& ctx) {
  Machine& m = ctx.machine;
  Display& d = ctx.display();
  if (m.files().checkReadable("intro.ans") != 0) startupFailure(ctx, "File INTRO.ANS not found.");
  if (m.files().checkReadable("bye.ans") != 0) startupFailure(ctx, "File BYE.ANS not found.");
  const double noted = m.clock().secondsSinceMidnight();
  d.setDisplayMode(kTextMode, 0, 0);
  m.typeFile("intro.ans");
  // A player coming back to a kept game need not wait: the first key goes on at once, here and on
  // the title.
  const bool hurried = m.keptGame().waiting();
  if (!hurried) {
    const PromptScope introduced(m.input(), Prompt::Intro);
    while (m.clock().secondsSinceMidnight() - noted < kIntroSeconds) {
      m.input().readKey();
      ctx.events.poll();
    }
  }
  ctx.events.tone(4400, 1);
  const KeyPress key = keyWait(ctx);
  d.clearScreen();
  titleScreen(ctx, hurried);
  d.clearScreen();
  return key;
}

void startFromSettings(Context& ctx, const std::string& commandTail) {
  Machine& m = ctx.machine;
  Display& d = ctx.display();
  d.clearScreen();
  ctx.setup.mouseButtons = m.mouseReset();
  ctx.setup.mouseInUse = ctx.setup.mouseButtons > 0;
  if (ctx.mouseInUse()) m.pointer().moveTo(50, 50);
  // The sounds the player keeps switched off in the window's options start off; "/NS" still wins.
  if (const PlayerOptions* options = ctx.frontEnd.playerOptions()) {
    const WindowOptions kept = options->current();
    ctx.setup.soundSwitch = kept.tones ? kOn : kOff;
    ctx.setup.tuneSwitch = kept.tunes ? kOn : kOff;
    ctx.setup.fanfareSwitch = kept.fanfare ? kOn : kOff;
  }
  const std::string tail = normalisedCommandTail(commandTail);
  if (!tail.empty()) applySwitches(tail, ctx.setup);
  // Without a sound device the game plays silently, as with "/NS", and the menu says so.
  if (!m.soundDevice()) ctx.setup.soundSwitch = ctx.setup.fanfareSwitch = ctx.setup.tuneSwitch = kOff;
  if (!ctx.setup.demo) m.writeSavedGameListing(kListingFile);
  withErrorHandling(ctx, [&] { return d.setDisplayMode(ctx.setup.displayMode, 0, 0); });
  prepareQuickHelp(ctx);
  ctx.setup.boardColour = kDefaultBoardColour;
  ctx.setup.edgeColour = kDefaultEdgeColour;
  ctx.setup.stone1Colour = kDefaultStone1Colour;
  ctx.setup.stone2Colour = kDefaultStone2Colour;
  d.clearScreen();
  ctx.game = GameState{};
}

void shutdown(Context& ctx) {
  Machine& m = ctx.machine;
  Display& d = ctx.display();
  d.showSoftKeys(false);
  d.setDisplayMode(kTextMode, 0, 0);
  // The farewell acts on no key of the game: any key only goes on.
  const EventScope farewell(ctx.events, {});
  d.clearScreen();
  m.typeFile("bye.ans");
  showPlayFolder(ctx);
  for (int i = 0; i < 15; ++i) {
    ctx.events.tone(200, 1);
    ctx.events.tone(400, 1);
  }
  ctx.stirFlag = false;
  keyWait(ctx);
  if (d.setDisplayMode(ctx.setup.displayMode, 0, 0) != 0) d.setDisplayMode(kGraphicsMode, 0, 0);
  m.typeFile("bye.ans");
  showPlayFolder(ctx);
  ClickWait clicks(m);
  for (;;) {
    const bool keyRead = keyOrClick(m).has_value();
    const int x = static_cast<int>(std::floor(ctx.generator.generatorStep() * 635)) + 1;
    const int y = static_cast<int>(std::floor(ctx.generator.generatorStep() * 345)) + 1;
    const int colour = static_cast<int>(std::floor(ctx.generator.generatorStep() * 15)) + 1;
    d.drawBox(x, y, x + 1, y + 1, colour);
    if (keyRead) break;
    ctx.events.poll();
  }
  d.setDisplayMode(kTextMode, 0, 0);
  d.clearScreen();
  throw ProgramEnd{0};
}

}  // namespace lap
