#pragma once
#include <string>

#include "base/context.h"

namespace lap {

// What a turn does after a command: lay the current stone (ENTER), pass it on ("%"), show the
// stone a take-back made current again, or go on waiting.
enum class TurnCommand { Lay, Pass, TakenBack, Other };

// Sets the ten labels, binds F1-F10 and the arrow keys to their actions and switches them on,
// all but F9.
void bindKeys(Context& ctx);

// One command of a turn: blinks the cursor frame, reads keys and mouse buttons, acts at once on
// what only changes the screen, the settings or (take-back) the game, and says what the turn does.
TurnCommand readCommand(Context& ctx);

// Takes the last move back (a laid stone or a pass); the turn then shows its stone again.
void takeBack(Context& ctx);
void toggleEasyMode(Context& ctx);
void toggleAutoPlay(Context& ctx);

}  // namespace lap
