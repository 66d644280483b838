#pragma once
#include "base/context.h"
#include "input/cursor.h"

namespace lap {

// The main menu and set-up screen; leaves only by a restart, a game or the shutdown.
[[noreturn]] void runMainMenu(Context& ctx);

// An arrow key while the menu waits: the next colour for the board (Up), the edge (Down),
// Stone1 (Right) or Stone2 (Left), shown at once.
void changeMenuColour(Context& ctx, Direction direction);

}  // namespace lap
