#pragma once
#include <string>

#include "platform/machine.h"

namespace lap {

// The whole program on a machine: start-up, menu, games, shutdown. Returns when the program ends.
void runProgram(Machine& machine, const std::string& commandTail);

}  // namespace lap
