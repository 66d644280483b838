#pragma once
#include <string>

#include "platform/machine.h"

namespace lap {

// The whole program on a machine: start-up, menu, games, restarts, shutdown. Returns the exit
// status when the program ends.
int runProgram(Machine& machine, const std::string& commandTail);

}  // namespace lap
