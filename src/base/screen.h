#pragma once
#include "base/events.h"
#include "base/setup.h"
#include "platform/machine/machine.h"

namespace lap {

// What drawing works with: the machine (its display; for the demo's flashes its pointer and, through
// the events, its time) and the settings that colour the screen. The functions of screen/ read
// nothing else.
struct Screen {
  Machine& machine;
  Events& events;
  const Setup& setup;
  bool flashLaidStones = false;  // the demo flashes a board square before a stone shows there
  Display& display() const { return machine.display(); }
  bool mouseInUse() const { return setup.mouseInUse; }
};

}  // namespace lap
