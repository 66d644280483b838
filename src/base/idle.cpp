#include "base/idle.h"

namespace lap {

void waitIdleSteps(Machine& machine, double steps) {
  if (steps > 0) machine.wait(steps * kIdleStepSeconds);
}

}  // namespace lap
