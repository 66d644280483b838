#pragma once
#include "base/context.h"
#include "game/rules.h"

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

// The tune of a legal move (the current tune for a 1-way match), unless automatic play is on.
void playMatchTune(Context& ctx, MatchKind kind);
// "l32cbcb" when the tune switch is on and the sound switch is not off.
void confirmationBeep(Context& ctx);
// F7: a 75 Hz click, then all three sound switches change sign.
void toggleSounds(Context& ctx);
// "1"-"4" pick a built-in tune for 1-way matches, "0" silences them.
void selectTune(Context& ctx, int number);

}  // namespace lap
