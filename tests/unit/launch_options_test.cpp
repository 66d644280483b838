/*
 * Checks parseLaunchOptions: long options are taken out, slash arguments are kept as the command
 * tail, and invalid values or combinations leave a nonempty error.
 */
#include "platform/launch/launch_options.h"

#include <gtest/gtest.h>

namespace lap {
namespace {

TEST(LaunchOptions, TakesLongOptionsOutAndLeavesTheCommandTail) {
  // --clock 23:59:30 becomes 23 * 3600 + 59 * 60 + 30 = 86370 seconds, and --date is read month
  // first, then day and year.
  const auto options = parseLaunchOptions({"/ns", "--headless", "--script", "/tmp/x/S.script", "/bw",
                                           "--clock=23:59:30", "--date", "02-29-2028", "--volume", "0",
                                           "--printer", "out.prn", "--no-mouse", "--scale=3"});
  ASSERT_EQ(options.error, "");
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.scriptPath, "/tmp/x/S.script");
  // The two slash arguments are joined with one space, in their original order.
  EXPECT_EQ(options.commandTail, "/ns /bw");
  EXPECT_EQ(options.machine.clockStartSeconds, 23 * 3600 + 59 * 60 + 30);
  EXPECT_EQ(options.machine.startYear, 2028);
  EXPECT_EQ(options.machine.startDay, 29);
  EXPECT_TRUE(options.clockGiven && options.dateGiven);
  EXPECT_EQ(options.machine.volumePercent, 0);
  EXPECT_TRUE(options.window.volumeGiven);  // the volume kept in the window's options is not used
  EXPECT_FALSE(parseLaunchOptions({}).window.volumeGiven);
  EXPECT_EQ(options.machine.printerPath, "out.prn");
  EXPECT_FALSE(options.machine.mouse);
  EXPECT_EQ(options.window.scale, 3);
}

TEST(LaunchOptions, SolveTakesAGameNumberATimeAndAFile) {
  const auto options = parseLaunchOptions({"--solve", "183", "--time", "2.5", "--out", "best.lpd"});
  ASSERT_EQ(options.error, "");
  EXPECT_TRUE(options.solve);
  EXPECT_EQ(options.solveNumber, 183);
  EXPECT_EQ(options.solveSeconds, 2.5);
  EXPECT_EQ(options.solveOut, "best.lpd");
  EXPECT_EQ(options.solvePositions, 0u);
  // --nodes sets solvePositions, which stays 0 when only --time is given.
  EXPECT_EQ(parseLaunchOptions({"--solve", "183", "--nodes", "2000000"}).solvePositions, 2000000u);
}

TEST(LaunchOptions, DoubleDashEndsOptions) {
  // After "--" everything, even a known option like --square-pixels, goes into the tail.
  const auto options = parseLaunchOptions({"--fullscreen", "--", "--square-pixels", "/S 0"});
  ASSERT_EQ(options.error, "");
  EXPECT_TRUE(options.window.fullscreen);
  EXPECT_FALSE(options.window.squarePixels);
  EXPECT_EQ(options.commandTail, "--square-pixels /S 0");
}

TEST(LaunchOptions, BadOptionsAreReported) {
  // Among these, --headless and --script each need the other; --out, --time and --nodes need
  // --solve, and --time and --nodes exclude each other; --solve is refused in a headless scripted
  // run; a volume of 101, a clock with one-digit fields and a day February does not have are
  // refused; and --fullscreen takes no value.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},          {"--volume", "101"},      {"--volume"},           {"--scale", "0"},
      {"--clock", "25:00:00"}, {"--date", "02-30-2027"}, {"--headless"},      {"--script", "x"},
      {"--fullscreen=yes"}, {"--clock", "1:2:3"},     {"--solve", "abc"},     {"--solve", "5", "--time", "0"},
      {"--out", "x.lpd"},   {"--solve", "1e99"},      {"--solve", "5", "--time", "3601"},
      {"--solve", "5", "--headless", "--script", "s"}, {"--solve", "5", "--nodes", "0"},
      {"--solve", "5", "--nodes", "1.5"}, {"--solve", "5", "--nodes", "-3"}, {"--nodes", "100"},
      {"--time", "10"},     {"--solve", "5", "--time", "2", "--nodes", "100"},
  };
  for (const auto& arguments : cases)
    EXPECT_NE(parseLaunchOptions(arguments).error, "") << arguments[0];
}

}  // namespace
}  // namespace lap
