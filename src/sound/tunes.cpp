/*
 * Plays the game's sound effects as the setup's switches allow, and measures a music string by
 * parsing it and summing its notes.
 */
#include "sound/tunes.h"

namespace lap {

double musicSeconds(std::string_view music) {
  MusicState state;
  double seconds = 0;
  // A fresh MusicState makes the sum independent of any music played before.
  for (const Note& note : parseMusic(music, state)) seconds += note.totalSeconds;
  return seconds;
}

void playMatchTune(Events& events, const Setup& setup, MatchKind kind) {
  if (!setup.tuneSwitch.isOn()) return;
  switch (kind) {
    case MatchKind::OneWay: events.playMusic(setup.currentTune, kLongestMatchTuneSeconds); break;
    case MatchKind::TwoWay: events.playMusic(tune::kTwoWay); break;
    case MatchKind::ThreeWay: events.playMusic(tune::kThreeWay); break;
    case MatchKind::Zavevo: events.playMusic(tune::kZavevo); break;
    case MatchKind::None: break;
  }
}

void confirmationBeep(Events& events, const Setup& setup) {
  if (setup.tuneSwitch.isOn() && !setup.soundSwitch.isOff()) events.playMusic(tune::kConfirmationBeep);
}

void toggleSounds(Setup& setup, Events& events) {
  // The click plays before the flips, so it sounds whichever way the switches stood.
  events.tone(75, 0.1);
  setup.tuneSwitch.flip();
  setup.soundSwitch.flip();
  setup.fanfareSwitch.flip();
}

void selectTune(Setup& setup, int number) {
  // builtInTunes is indexed from 0, so 3 picks its third entry. Any number outside 1-4, including
  // 0, leaves an empty tune.
  setup.currentTune = number >= 1 && number <= 4 ? builtInTunes()[number - 1] : "";
}

}  // namespace lap
