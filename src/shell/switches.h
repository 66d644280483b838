#pragma once
#include <string>
#include <string_view>

#include "base/setup.h"

namespace lap {

// The command tail as the program keeps it: leading blanks removed, a-z in capitals.
std::string normalisedCommandTail(std::string_view commandLine);

// Applies "/S", "/L", "/NS", "/BW", "/PN" and "/DE" found anywhere in the tail, in any order;
// later ones win. Anything else is ignored.
void applySwitches(std::string_view tail, Setup& setup);

}  // namespace lap
