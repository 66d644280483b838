#pragma once
#include <string>

#include "state/context.h"

namespace lap {

// The pass-on command: the turn moves on to the next stone without laying one.
constexpr const char* kPassOn = "%";
constexpr const char* kEnter = "\r";

// Sets the ten labels, binds F1-F10 and the arrow keys to their actions and switches them on,
// all but F9.
void bindKeys(Context& ctx);

// One command of a turn: blinks the cursor frame, reads keys and mouse buttons, acts at once on
// what only changes the screen or the settings, and returns ENTER, the pass-on command or any
// other key it did not act on.
std::string readCommand(Context& ctx);

enum class Direction { Up, Down, Left, Right };
// Moves the cursor (or, while the menu waits, changes a colour).
void cursorMove(Context& ctx, Direction direction);

// Takes the last laid stone back; the turn then makes it current again.
void takeBack(Context& ctx);
void toggleEasyMode(Context& ctx);
void toggleAutoPlay(Context& ctx);

}  // namespace lap
