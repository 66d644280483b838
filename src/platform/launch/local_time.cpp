/*
 * Reads the system's local date and time of day and applies them to the machine's start settings,
 * keeping whatever the command line set.
 */
#include "platform/launch/local_time.h"

#include <algorithm>
#include <ctime>

namespace lap {

std::optional<LocalTime> localTimeNow() {
  timespec now{};
  if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return std::nullopt;
  std::tm local{};
  if (!::localtime_r(&now.tv_sec, &local)) return std::nullopt;
  LocalTime time;
  // A tm_sec of 60, which marks a leap second, is held to 59 so the time stays inside the minute.
  // The nanoseconds add the fraction of a second.
  time.secondsSinceMidnight = local.tm_hour * 3600.0 + local.tm_min * 60.0 + std::min(local.tm_sec, 59) +
                              static_cast<double>(now.tv_nsec) / 1e9;
  time.year = local.tm_year + 1900;
  time.month = local.tm_mon + 1;
  time.day = local.tm_mday;
  time.utcOffsetSeconds = static_cast<double>(local.tm_gmtoff);
  return time;
}

void startAt(MachineOptions& machine, const LocalTime& now, bool clockGiven, bool dateGiven) {
  if (!clockGiven) machine.clockStartSeconds = now.secondsSinceMidnight;
  // The zone offset is taken only when neither the clock nor the date came from the command line.
  if (!clockGiven && !dateGiven) machine.utcOffsetSeconds = now.utcOffsetSeconds;
  if (!dateGiven) {
    machine.startYear = now.year;
    machine.startMonth = now.month;
    machine.startDay = now.day;
  }
}

}  // namespace lap
