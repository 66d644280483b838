/*
 * Parses the program's command tail into a Setup. The tail is first normalised, then each slash
 * switch is applied in turn, so a later one overrides an earlier one, and odd input leaves the
 * defaults.
 */
#include "shell/switches.h"

#include <gtest/gtest.h>

namespace lap {
namespace {

Setup switched(const std::string& commandLine) {
  Setup setup;
  applySwitches(normalisedCommandTail(commandLine), setup);
  return setup;
}

TEST(Switches, AnywhereInAnyCaseLaterOnesWin) {
  const lap::Setup s = switched("  /ns/bw");
  EXPECT_EQ(s.soundSwitch.value(), -1);
  EXPECT_EQ(s.tuneSwitch.value(), -1);
  EXPECT_EQ(s.fanfareSwitch.value(), -1);
  EXPECT_EQ(s.blackWhite.value(), 1);
  EXPECT_EQ(switched("/S").displayMode, 0);
  EXPECT_EQ(switched("/S 9").displayMode, 9);
  EXPECT_EQ(switched("/S=9").displayMode, 9);
  // /S12 is read as mode 2, not 12.
  EXPECT_EQ(switched("/S12").displayMode, 2);
  EXPECT_EQ(switched("/s 9 /s 0").displayMode, 0);
  EXPECT_EQ(switched("/L3").setupToLoad, 3);
  // /lx, with no digit, sets the setup to load back to 0 after /L3.
  EXPECT_EQ(switched("/L3 /lx").setupToLoad, 0);
  EXPECT_TRUE(switched("/pn").playNext);
  const lap::Setup demo = switched("x /De");
  EXPECT_TRUE(demo.demo);
  EXPECT_EQ(demo.delay, 500);
}

TEST(Switches, OddTailsKeepTheDefaults) {
  for (const char* tail : {"", "/", "//", "/L", "/N", "\xC3\xA9/\xFF", "/S   ", "/S-1e999"}) {
    const lap::Setup s = switched(tail);
    EXPECT_EQ(s.soundSwitch.value(), 1) << tail;
    EXPECT_EQ(s.blackWhite.value(), -1) << tail;
    EXPECT_EQ(s.setupToLoad, 0) << tail;
  }
  // Normalising drops leading spaces and uppercases ASCII letters, leaving byte 0xE9 as it is.
  EXPECT_EQ(normalisedCommandTail("  a/b\xE9"), "A/B\xE9");
}

}  // namespace
}  // namespace lap
