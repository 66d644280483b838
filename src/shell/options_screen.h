#pragma once
#include "base/context.h"

namespace lap {

// The window's options on a screen of their own (the menu's "O"): fullscreen, scaling, square
// pixels, the CRT look, the volume, the three sound switches, the window's size and place, and
// whether a laid stone shows before its match tune. Up and Down choose a line,
// Left, Right or ENTER change it, its key or a click on it changes it at once, ESC or the right
// button goes back. Every change is applied and kept at once; the sound switches change in the
// game's settings too.
void runOptionsScreen(Context& ctx, PlayerOptions& options);

}  // namespace lap
