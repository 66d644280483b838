#pragma once
#include "base/context.h"

namespace lap {

// Menu "7" and "H": pages through "help.ran" on the text screen, prints it on request, and
// comes back to the menu.
void runHelpViewer(Context& ctx);

}  // namespace lap
