#include "base/idle.h"

namespace lap {

void waitIdleSteps(Context& ctx, double steps) {
  if (steps > 0) ctx.machine.wait(steps * kIdleStepSeconds);
}

}  // namespace lap
