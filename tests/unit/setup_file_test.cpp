/*
 * Tests the set-up file. parseSetupFile reads up to 19 lines into SetupValues and returns how many
 * it read. applySetupValues copies that many into a Context's setup and ui. formatSetupFile, fed
 * by setupValuesOf, writes the file. Together they cover a full round trip, a short file, a
 * hand-written file, and out-of-range numbers that are clamped.
 */
#include "files/setup_file.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>

#include "formats/lines.h"
#include "platform/headless/headless_machine.h"

namespace lap {
namespace {

// What a set-up file's 19 lines give, in the order of the lines.
struct FileSettings {
  int board, edge, stone2, stone1;
  Switch easy, autoPlay, skip;
  float reserved;
  Switch tune, sound, fanfare;
  bool playNext;
  Switch blackWhite;
  int displayMode;
  std::string currentTune;
  int delay;
  float timer;
  TimeLimit timerFlag;
};

// The settings of a file loaded from the text, checked line by line.
void expectLoaded(const std::string& text, const FileSettings& want) {
  HeadlessMachine machine(MachineOptions{}, {});
  Context ctx(machine);
  SetupValues values;
  // The text must give all 19 lines, or the checks below would compare defaults.
  ASSERT_EQ(parseSetupFile(text, values), 19);
  // The count passed on limits which settings are overwritten; it is 19 here.
  applySetupValues(ctx, values, 19);
  const lap::Setup& s = ctx.setup;
  EXPECT_EQ(s.boardColour, want.board) << "line 1";
  EXPECT_EQ(s.edgeColour, want.edge) << "line 2";
  EXPECT_EQ(s.stone2Colour, want.stone2) << "line 3";
  EXPECT_EQ(s.stone1Colour, want.stone1) << "line 4";
  EXPECT_EQ(ctx.ui.easyMode, want.easy) << "lines 5 and 15";
  EXPECT_EQ(ctx.ui.autoPlay, want.autoPlay) << "line 6";
  EXPECT_EQ(ctx.ui.skipFlag, want.skip) << "line 7";
  EXPECT_EQ(s.reservedValue, want.reserved) << "line 8";
  EXPECT_EQ(s.tuneSwitch, want.tune) << "line 9";
  EXPECT_EQ(s.soundSwitch, want.sound) << "line 10";
  EXPECT_EQ(s.fanfareSwitch, want.fanfare) << "line 11";
  EXPECT_EQ(s.playNext, want.playNext) << "line 12";
  EXPECT_EQ(s.blackWhite, want.blackWhite) << "line 13";
  EXPECT_EQ(s.displayMode, want.displayMode) << "line 14";
  EXPECT_EQ(s.currentTune, want.currentTune) << "line 16";
  EXPECT_EQ(s.delay, want.delay) << "line 17";
  EXPECT_EQ(s.timerSetting, want.timer) << "line 18";
  EXPECT_EQ(s.timerFlag, want.timerFlag) << "line 19";
}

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
  // A round trip: every setting is given a non-default value, written, then loaded back in a fresh
  // Context.
  const std::string text = formatSetupFile(setupValuesOf(saved));
  const std::vector<std::string> lines = splitLines(text);
  ASSERT_EQ(lines.size(), 19u);
  // Numbers are written with a space on each side.
  EXPECT_EQ(lines[2], " 5 ");  // Stone2 colour on line 3
  EXPECT_EQ(lines[3], " 6 ");  // Stone1 colour on line 4

  expectLoaded(text, {3, 4, 5, 6, kOn, kOn, kOn, 8.5f, kOff, kOff, kOff, true, kOn, 0, "o3l8cde", 330, 12.5f,
                      TimeLimit::On});
}

TEST(SetupFile, AShortFileIsTakenAsFarAsItGoesAndPlayNextIsNeverTurnedOff) {
  HeadlessMachine machine(MachineOptions{}, {});
  Context ctx(machine);
  // playNext is already on before loading, as it is when "/PN" was given.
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
  // Line 9 the tune switch off, line 10 the sound switch on; line 17 the delay, line 18 a 30-minute limit.
  expectLoaded(text, {3, 4, 5, 6, kOn, kOn, kOn, 8.5f, kOff, kOn, kOff, true, kOn, 0, "o3l8cde", 330, 30, TimeLimit::On});
}

TEST(SetupFile, NumbersBeyondTheirSettingsAreTakenIntoTheirRanges) {
  // Each number is out of range. The board's 16 becomes 15 and the edge's -3 becomes 0. 1E39
  // becomes 15 for a colour, FLT_MAX for the reserved value and INT_MAX for the display mode. The
  // delay's 5000 becomes 980, the timer's 1E23 becomes 999, and -9 still turns the time limit on.
  // In these cases positive switch values turn a switch on, and zero or negative ones turn it off.
  expectLoaded(" 16 \r\n-3 \r\n 1E39 \r\n 99 \r\n 2 \r\n-1 \r\n 0 \r\n 1E39 \r\n 2000000000 \r\n 2000000000 \r\n-1 \r\n"
               " 7 \r\n-2000000000 \r\n 1E39 \r\n 2 \r\nmbo3l16efg\r\n 5000 \r\n 1E23 \r\n-9 \r\n",
               {15, 0, 15, 15, kOn, kOff, kOff, FLT_MAX, kOn, kOn, kOff, true, kOff, INT_MAX, "mbo3l16efg", 980, 999,
                TimeLimit::On});
}

}  // namespace
}  // namespace lap
