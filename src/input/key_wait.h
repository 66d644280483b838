#pragma once
#include <string>

#include "base/context.h"

namespace lap {

// Waits for one key and returns it in capitals; with a mouse in use a press of either button
// counts as ENTER. While waiting it steps the generator on every poll when the stir flag is 1
// and draws a random stone when the menu-active flag is 1.
std::string keyWait(Context& ctx);

// Waits up to the given time for a key (a mouse press counts as ENTER) and returns it, or "".
std::string keyWithin(Context& ctx, double seconds);

// The key as the program compares it: letters in capitals; an extended key keeps its code.
std::string inCapitals(std::string key);

// The code of a key: its character code, or for an extended key the code of its second character.
int keyCode(const std::string& key);
bool isExtendedKey(const std::string& key);

}  // namespace lap
