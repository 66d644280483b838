#include "course/reset_dialog.h"

#include <string>

#include "base/flow.h"
#include "files/kept_game.h"
#include "input/key_wait.h"
#include "screen/layout.h"
#include "sound/tunes.h"

namespace lap {

void resetDialog(Context& ctx) {
  printAt(ctx.screen(), place::kResetPrompt, std::string(17, ' '));
  if (ctx.setup.demo) throw MenuRestart{};
  ctx.display().setTextColour(15, 0);
  ctx.display().moveTo(place::kResetPrompt.row, place::kResetPrompt.column);
  ctx.events.tone(2343, 3);
  ctx.display().printText(" R=Reset M=Menu  ");
  if (ctx.setup.soundSwitch.isOn()) confirmationBeep(ctx.events, ctx.setup);
  // The two answers are clickable; a click elsewhere is any other key.
  static constexpr ClickTarget kAnswers[] = {{place::kResetPrompt.row, 62, 68, KeyPress{false, 'R'}},
                                             {place::kResetPrompt.row, 70, 75, KeyPress{false, 'M'}}};
  const KeyPress key = [&] {
    const PromptScope asked(ctx.machine.input(), Prompt::ResetOrMenu);
    return keyWait(ctx, kAnswers, OtherClicks::Enter);
  }();
  if (!key.is('R') && !key.is('M')) {
    printAt(ctx.screen(), place::kResetPrompt, "CTRL-Q=Quit to DOS");
    return;
  }
  // The player leaves the game for good: it is no longer kept.
  endKeeping(ctx);
  ctx.display().showSoftKeys(false);
  ctx.display().clearScreen();
  if (key.is('R')) throw FullRestart{};
  throw MenuRestart{};
}

}  // namespace lap
