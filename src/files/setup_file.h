#pragma once
#include "base/context.h"
#include "formats/setup_format.h"

namespace lap {

// The settings a set-up file keeps, line by line.
SetupValues setupValuesOf(const Context& ctx);
// Takes the values of the first `lines` lines of a set-up file into the settings.
void applySetupValues(Context& ctx, const SetupValues& values, int lines);

// Menu "S" and F8: asks for a key and writes the set-up under it.
void saveSetup(Context& ctx);
// Menu "L" and "/L": reads a set-up; the menu then redraws with it.
void loadSetup(Context& ctx);

}  // namespace lap
