#include "sound/tunes.h"

namespace lap {

void playMatchTune(Context& ctx, MatchKind kind) {
  if (!ctx.setup.tuneSwitch.isOn() || ctx.ui.autoPlay.isOn()) return;
  switch (kind) {
    case MatchKind::OneWay: ctx.machine.speaker().playMusic(ctx.setup.currentTune); break;
    case MatchKind::TwoWay: ctx.machine.speaker().playMusic(tune::kTwoWay); break;
    case MatchKind::ThreeWay: ctx.machine.speaker().playMusic(tune::kThreeWay); break;
    case MatchKind::Zavevo: ctx.machine.speaker().playMusic(tune::kZavevo); break;
    case MatchKind::None: break;
  }
}

void confirmationBeep(Context& ctx) {
  if (ctx.setup.tuneSwitch.isOn() && !ctx.setup.soundSwitch.isOff()) ctx.machine.speaker().playMusic(tune::kConfirmationBeep);
}

void toggleSounds(Context& ctx) {
  ctx.machine.speaker().tone(75, 0.1);
  ctx.setup.tuneSwitch.flip();
  ctx.setup.soundSwitch.flip();
  ctx.setup.fanfareSwitch.flip();
}

void selectTune(Context& ctx, int number) {
  ctx.setup.currentTune = number >= 1 && number <= 4 ? builtInTunes()[number - 1] : "";
}

}  // namespace lap
