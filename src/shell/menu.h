#pragma once
#include "base/context.h"

namespace lap {

// The main menu and set-up screen; leaves only by a restart, a game or the shutdown.
[[noreturn]] void runMainMenu(Context& ctx, KeyPress lastKey);

}  // namespace lap
