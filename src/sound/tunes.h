#pragma once
#include "base/setup.h"
#include "game/rules.h"
#include "base/events.h"
#include "platform/machine/speaker.h"

namespace lap {

namespace tune {
constexpr const char* kTwoWay = "l32ceaceacea";
constexpr const char* kThreeWay = "l16cdecde";
constexpr const char* kZavevo = "l32ccbbbffeeddccl16edcl8edc";
constexpr const char* kRefusal = "l64bagfedcbagfedc";
constexpr const char* kFanfareForeground = "mfo3l16efg#fefg#fefg#fefg#fl4eeep8";
constexpr const char* kFanfareBackground = "mbo3l16efg#fefg#fefg#fefg#fl4eeep8";
constexpr const char* kConfirmationBeep = "l32cbcb";
}  // namespace tune

// The longest a match tune plays: a set-up file may hold any music string as its tune.
constexpr double kLongestMatchTuneSeconds = 5;
// The playing time of a music string from the start of the music state.
double musicSeconds(std::string_view music);

// The tune of a legal move (the current tune for a 1-way match) when the tune switch is on; at
// most kLongestMatchTuneSeconds of it.
void playMatchTune(Events& events, const Setup& setup, MatchKind kind);
// "l32cbcb" when the tune switch is on and the sound switch is not off.
void confirmationBeep(Events& events, const Setup& setup);
// F7: a 75 Hz click, then all three sound switches change sign.
void toggleSounds(Setup& setup, Events& events);
// "1"-"4" pick a built-in tune for 1-way matches, "0" silences them.
void selectTune(Setup& setup, int number);

}  // namespace lap
