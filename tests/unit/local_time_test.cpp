/*
 * Checks that localTimeNow reads a plausible time and date, and that startAt replaces only the
 * clock or date the command line did not give.
 */
#include "platform/launch/local_time.h"

#include <gtest/gtest.h>

namespace lap {
namespace {

TEST(LocalTime, TheSystemClockGivesATimeOfDayAndADate) {
  const auto now = localTimeNow();
  ASSERT_TRUE(now);
  EXPECT_GE(now->secondsSinceMidnight, 0);
  EXPECT_LT(now->secondsSinceMidnight, 86400);
  EXPECT_GE(now->year, 2024);
  EXPECT_GE(now->month, 1);
  EXPECT_LE(now->month, 12);
  EXPECT_GE(now->day, 1);
  EXPECT_LE(now->day, 31);
}

TEST(LocalTime, TheCommandLineKeepsWhatItSet) {
  // The first field is 14 * 3600 + 5 * 60 + 7.5 = 50707.5 seconds into the day, followed by year,
  // month and day.
  const LocalTime now{14 * 3600 + 5 * 60 + 7.5, 2026, 12, 12};
  struct Case {
    bool clockGiven, dateGiven;
    double seconds;
    int year, month, day;
  };
  const Case cases[] = {
      {false, false, now.secondsSinceMidnight, 2026, 12, 12},
      {true, false, 3600, 2026, 12, 12},
      {false, true, now.secondsSinceMidnight, 2028, 2, 29},
      {true, true, 3600, 2028, 2, 29},
  };
  for (const Case& c : cases) {
    MachineOptions machine;
    machine.clockStartSeconds = 3600;
    machine.startYear = 2028;
    machine.startMonth = 2;
    machine.startDay = 29;
    // The preset machine options hold what the command line set; each given flag keeps its part,
    // and anything not given is taken from now.
    startAt(machine, now, c.clockGiven, c.dateGiven);
    EXPECT_EQ(machine.clockStartSeconds, c.seconds);
    EXPECT_EQ(machine.startYear, c.year);
    EXPECT_EQ(machine.startMonth, c.month);
    EXPECT_EQ(machine.startDay, c.day);
  }
}

}  // namespace
}  // namespace lap
