#pragma once
#include "base/events.h"

namespace lap {

// One idle step of the original's counting loops (cursor blink, demo flash, demo pauses): the
// demo's rhythm of 30 steps per unit of delay a turn against 20000 at its end is kept.
constexpr double kIdleStepSeconds = 0.0001;

// Waits the given number of idle steps, serving events meanwhile.
void waitIdleSteps(Events& events, double steps);

}  // namespace lap
