#pragma once
#include "base/context.h"

namespace lap {

// F9 during a game: " R=Reset M=Menu  "; R makes the full restart, M the menu restart, any other
// key goes back to the game. In the demo F9 ends it at once.
void resetDialog(Context& ctx);

}  // namespace lap
