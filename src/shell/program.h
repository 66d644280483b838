#pragma once
#include <string>

#include "platform/machine.h"

namespace lap {

// The whole program on a machine: start-up, menu, games, restarts, shutdown. Returns the exit
// status when the program ends, or when the machine stops (its window closed, its script ended).
int runProgram(Machine& machine, const std::string& commandTail);

}  // namespace lap
