#include "sound/tunes.h"

namespace lap {

double musicSeconds(std::string_view music) {
  MusicState state;
  double seconds = 0;
  for (const Note& note : parseMusic(music, state)) seconds += note.totalSeconds;
  return seconds;
}

void playMatchTune(Speaker& speaker, const Setup& setup, MatchKind kind) {
  if (!setup.tuneSwitch.isOn()) return;
  switch (kind) {
    case MatchKind::OneWay: speaker.playMusic(setup.currentTune, kLongestMatchTuneSeconds); break;
    case MatchKind::TwoWay: speaker.playMusic(tune::kTwoWay); break;
    case MatchKind::ThreeWay: speaker.playMusic(tune::kThreeWay); break;
    case MatchKind::Zavevo: speaker.playMusic(tune::kZavevo); break;
    case MatchKind::None: break;
  }
}

void confirmationBeep(Speaker& speaker, const Setup& setup) {
  if (setup.tuneSwitch.isOn() && !setup.soundSwitch.isOff()) speaker.playMusic(tune::kConfirmationBeep);
}

void toggleSounds(Setup& setup, Speaker& speaker) {
  speaker.tone(75, 0.1);
  setup.tuneSwitch.flip();
  setup.soundSwitch.flip();
  setup.fanfareSwitch.flip();
}

void selectTune(Setup& setup, int number) {
  setup.currentTune = number >= 1 && number <= 4 ? builtInTunes()[number - 1] : "";
}

}  // namespace lap
