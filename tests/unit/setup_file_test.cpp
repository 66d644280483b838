#include "files/setup_file.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include "formats/lines.h"
#include "platform/headless/headless_machine.h"

namespace lap {
namespace {

TEST(SetupFile, EveryLineReadsBackIntoItsSetting) {
  HeadlessMachine machine(MachineOptions{}, {});
  Context saved(machine);
  lap::Setup& s = saved.setup;
  s.boardColour = 3;
  s.edgeColour = 4;
  s.stone2Colour = 5;
  s.stone1Colour = 6;
  saved.ui.easyMode = kOn;
  saved.ui.autoPlay = kOn;
  saved.ui.skipFlag = kOn;
  s.reservedValue = 8.5f;
  s.tuneSwitch = kOff;
  s.soundSwitch = kOff;
  s.fanfareSwitch = kOff;
  s.playNext = true;
  s.blackWhite = kOn;
  s.displayMode = 0;
  s.currentTune = "o3l8cde";
  s.delay = 330;
  s.timerSetting = 12.5f;
  s.timerFlag = TimeLimit::On;
  const std::string text = formatSetupFile(setupValuesOf(saved));
  const std::vector<std::string> lines = splitLines(text);
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[2], " 5 ");  // Stone2 colour on line 3
  EXPECT_EQ(lines[3], " 6 ");  // Stone1 colour on line 4

  Context loaded(machine);
  SetupValues values;
  ASSERT_EQ(parseSetupFile(text, values), 19);
  applySetupValues(loaded, values, 19);
  const lap::Setup& l = loaded.setup;
  EXPECT_EQ(l.boardColour, 3);
  EXPECT_EQ(l.edgeColour, 4);
  EXPECT_EQ(l.stone2Colour, 5);
  EXPECT_EQ(l.stone1Colour, 6);
  EXPECT_EQ(loaded.ui.easyMode, kOn);
  EXPECT_EQ(loaded.ui.autoPlay, kOn);
  EXPECT_EQ(loaded.ui.skipFlag, kOn);
  EXPECT_EQ(l.reservedValue, 8.5f);
  EXPECT_EQ(l.tuneSwitch, kOff);
  EXPECT_EQ(l.soundSwitch, kOff);
  EXPECT_EQ(l.fanfareSwitch, kOff);
  EXPECT_TRUE(l.playNext);
  EXPECT_EQ(l.blackWhite, kOn);
  EXPECT_EQ(l.displayMode, 0);
  EXPECT_EQ(l.currentTune, "o3l8cde");
  EXPECT_EQ(l.delay, 330);
  EXPECT_EQ(l.timerSetting, 12.5f);
  EXPECT_EQ(l.timerFlag, TimeLimit::On);
}

TEST(SetupFile, AShortFileIsTakenAsFarAsItGoesAndPlayNextIsNeverTurnedOff) {
  HeadlessMachine machine(MachineOptions{}, {});
  Context ctx(machine);
  ctx.setup.playNext = true;  // "/PN"
  SetupValues values;
  EXPECT_EQ(parseSetupFile("7\r\n8\r\n9\r\n10\r\n1\r\n-1\r\n-1\r\n0\r\n1\r\n1\r\n1\r\n0\r\n", values), 12);
  applySetupValues(ctx, values, 12);
  EXPECT_EQ(ctx.setup.boardColour, 7);
  EXPECT_EQ(ctx.setup.stone1Colour, 10);
  EXPECT_TRUE(ctx.setup.playNext);
  EXPECT_EQ(ctx.setup.delay, 0);  // line 17 was not there
  EXPECT_EQ(ctx.setup.currentTune, builtInTunes()[0]);
}

TEST(SetupFile, AFileWrittenByHandGivesTheSettingsOfItsLines) {
  // One value a line, each told apart from its neighbours, in the order of the file.
  const char* text =
      " 3 \r\n 4 \r\n 5 \r\n 6 \r\n 1 \r\n 1 \r\n 1 \r\n 8.5 \r\n-1 \r\n 1 \r\n-1 \r\n 1 \r\n 1 \r\n 0 \r\n"
      " 1 \r\no3l8cde\r\n 330 \r\n 30 \r\n-1 \r\n";
  HeadlessMachine machine(MachineOptions{}, {});
  Context ctx(machine);
  SetupValues values;
  ASSERT_EQ(parseSetupFile(text, values), 19);
  applySetupValues(ctx, values, 19);
  const lap::Setup& s = ctx.setup;
  EXPECT_EQ(s.boardColour, 3);
  EXPECT_EQ(s.edgeColour, 4);
  EXPECT_EQ(s.stone2Colour, 5);
  EXPECT_EQ(s.stone1Colour, 6);
  EXPECT_EQ(ctx.ui.easyMode, kOn);
  EXPECT_EQ(ctx.ui.autoPlay, kOn);
  EXPECT_EQ(ctx.ui.skipFlag, kOn);
  EXPECT_EQ(s.reservedValue, 8.5f);
  EXPECT_EQ(s.tuneSwitch, kOff);     // line 9
  EXPECT_EQ(s.soundSwitch, kOn);     // line 10
  EXPECT_EQ(s.fanfareSwitch, kOff);  // line 11
  EXPECT_TRUE(s.playNext);
  EXPECT_EQ(s.blackWhite, kOn);
  EXPECT_EQ(s.displayMode, 0);
  EXPECT_EQ(s.currentTune, "o3l8cde");
  EXPECT_EQ(s.delay, 330);         // line 17
  EXPECT_EQ(s.timerSetting, 30);   // line 18: a 30-minute limit
  EXPECT_EQ(s.timerFlag, TimeLimit::On);      // line 19
}

TEST(SetupFile, NumbersBeyondTheirSettingsAreTakenIntoTheirRanges) {
  HeadlessMachine machine(MachineOptions{}, {});
  Context ctx(machine);
  SetupValues values;
  const int lines = parseSetupFile(
      " 16 \r\n-3 \r\n 1E39 \r\n 99 \r\n 2 \r\n-1 \r\n 0 \r\n 1E39 \r\n 2000000000 \r\n 2000000000 \r\n-1 \r\n"
      " 7 \r\n-2000000000 \r\n 1E39 \r\n 2 \r\nmbo3l16efg\r\n 5000 \r\n 1E23 \r\n-9 \r\n",
      values);
  ASSERT_EQ(lines, 19);
  applySetupValues(ctx, values, lines);
  const lap::Setup& s = ctx.setup;
  EXPECT_EQ(s.boardColour, 15);
  EXPECT_EQ(s.edgeColour, 0);
  EXPECT_EQ(s.stone2Colour, 15);
  EXPECT_EQ(s.stone1Colour, 15);
  EXPECT_EQ(ctx.ui.easyMode, kOn);
  EXPECT_EQ(ctx.ui.autoPlay, kOff);
  EXPECT_EQ(ctx.ui.skipFlag, kOff);
  EXPECT_EQ(s.reservedValue, FLT_MAX);
  EXPECT_EQ(s.tuneSwitch, kOn);
  EXPECT_EQ(s.soundSwitch, kOn);
  EXPECT_EQ(s.fanfareSwitch, kOff);
  EXPECT_TRUE(s.playNext);
  EXPECT_EQ(s.blackWhite, kOff);
  EXPECT_EQ(s.displayMode, INT_MAX);
  EXPECT_EQ(s.delay, 980);
  EXPECT_EQ(s.timerSetting, 999);
  EXPECT_EQ(s.timerFlag, TimeLimit::On);
}

}  // namespace
}  // namespace lap
