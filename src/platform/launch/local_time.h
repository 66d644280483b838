#pragma once
#include <optional>

#include "platform/machine/machine.h"

namespace lap {

// The system's local time of day and date at one moment.
struct LocalTime {
  double secondsSinceMidnight = 0;
  int year = 0, month = 0, day = 0;
  double utcOffsetSeconds = 0;  // how far local time is ahead of UTC
};

// Now, by the system's clock and time zone; nothing when the clock cannot be read.
std::optional<LocalTime> localTimeNow();

// The machine starts at the given local time and date, except for what the command line set.
void startAt(MachineOptions& machine, const LocalTime& now, bool clockGiven, bool dateGiven);

}  // namespace lap
