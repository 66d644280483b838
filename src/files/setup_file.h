#pragma once
#include "base/context.h"
#include "formats/setup_format.h"

namespace lap {

// The settings a set-up file keeps, line by line (some are the turn's: Easy mode, auto-play, Skip).
SetupValues setupValuesOf(const RestartState& settings);
// Takes the values of the first `lines` lines of a set-up file into the settings.
void applySetupValues(RestartState& settings, const SetupValues& values, int lines);

// Menu "S" and F8: asks for a key and writes the set-up under it. Returns the last key it read.
KeyPress saveSetup(Context& ctx);
// Menu "L" and "/L": reads a set-up; the menu then redraws with it. Returns the last key it read,
// if it read one.
std::optional<KeyPress> loadSetup(Context& ctx);

}  // namespace lap
