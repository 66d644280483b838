#pragma once
#include <string>
#include <string_view>

#include "base/context.h"

namespace lap {

// How long the intro ignores keys.
constexpr double kIntroSeconds = 10;

// Start-up from the program's entry (and the full restart): the file checks, the intro and the
// title screen. Returns the key that ended the intro.
KeyPress startFromEntry(Context& ctx);

// Start-up from the settings on (the menu restart enters here): the mouse, every start-up value,
// the command-line switches, the listing of saved games, the display mode, the quick-help page
// and the clock event.
void startFromSettings(Context& ctx, const std::string& commandTail);

// The start-up failure screen: the message on the text screen, then the program ends.
[[noreturn]] void startupFailure(Context& ctx, std::string_view message);

// The farewell: the text, the tones, the random dots; never returns.
[[noreturn]] void shutdown(Context& ctx);

}  // namespace lap
