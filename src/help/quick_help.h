#pragma once
#include "base/context.h"

namespace lap {

// Draws the quick-help text of the file "help" onto display page 1 while page 0 stays visible,
// once; later calls only make sure page 0 is shown and drawn on. A missing file shows "Help
// file was not found" for the rest of the run.
void prepareQuickHelp(Context& ctx);

// The in-game "H": page 1 is shown until a key is pressed; the game screen is untouched.
void showQuickHelp(Context& ctx);

}  // namespace lap
