#pragma once
#include <optional>

#include "base/context.h"

namespace lap {

// Waits for one key and returns it in capitals; with a mouse in use a press of either button
// counts as ENTER. While waiting it steps the generator on every poll when the stir flag is 1
// and draws a random stone when the menu-active flag is 1.
KeyPress keyWait(Context& ctx);

// Waits up to the given time for a key (a mouse press counts as ENTER) and returns it.
std::optional<KeyPress> keyWithin(Context& ctx, double seconds);

// The key as the program compares it: letters in capitals.
KeyPress inCapitals(KeyPress key);

}  // namespace lap
