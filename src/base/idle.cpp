/*
 * Turns idle steps into seconds; zero or fewer steps wait nothing, not even a poll.
 */
#include "base/idle.h"

namespace lap {

void waitIdleSteps(Events& events, double steps) {
  if (steps > 0) events.wait(steps * kIdleStepSeconds);
}

}  // namespace lap
