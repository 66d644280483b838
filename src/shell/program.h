#pragma once
#include <string>

#include "base/context.h"
#include "platform/machine/machine.h"

namespace lap {

// The whole program on a machine and the front end's parts: start-up, menu, games, restarts,
// shutdown. Returns the exit status when the program ends, or when the machine stops (its window
// closed, its script ended).
int runProgram(Machine& machine, FrontEndParts parts, const std::string& commandTail);

}  // namespace lap
