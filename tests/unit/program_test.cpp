// The whole program on the headless machine in a play folder of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/disk/files.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/script.h"
#include "shell/program.h"

namespace lap {
namespace {

namespace fs = std::filesystem;

// A home directory with the play folder ~/.local/share/lapidora, the current directory while
// the program runs.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = fs::temp_directory_path() / ("lapidora-home-" + std::to_string(::getpid()));
    fs::remove_all(home);
    folder = home / ".local/share/lapidora";
    fs::create_directories(folder);
    // Each file holds only its own name.
    for (const char* name : {"intro.ans", "bye.ans"}) std::ofstream(folder / name) << name;
    const char* oldHome = std::getenv("HOME");
    savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);
    savedDirectory = fs::current_path();
    // TearDown returns here before removing home, so the process is not left in a deleted
    // directory.
    fs::current_path(folder);
  }
  void TearDown() override {
    fs::current_path(savedDirectory);
    ::setenv("HOME", savedHome.c_str(), 1);
    fs::remove_all(home);
  }

  // The parse is checked with EXPECT rather than ASSERT, so a bad script is reported yet still
  // run. The result is runProgram's return value, expected to be 0 in every test here.
  template <typename SomeMachine>
  int run(const std::string& script) {
    auto parsed = parseScript(script);
    EXPECT_FALSE(parsed.error);
    SomeMachine machine(MachineOptions{}, parsed.lines);
    return runProgram(machine, FrontEndParts::plain(), "");
  }

  fs::path home, folder, savedDirectory;
  std::string savedHome;
};

// Waits out the opening, presses SPACE, then waits until row 23 from column 15 shows the prompt.
// The tests then press x to reach the title.
constexpr const char* kToTheMenu = R"(wait 11
key SPACE
wait-for 23 15 "           Press SPACEBAR to continue"
)";

// A script that first goes to the menu, then on with the lines given.
std::string fromTheMenu(const char* lines) {
  std::string script = kToTheMenu;
  script += lines;
  return script;
}

// Key 9 leads to the farewell. Since HOME is the temporary home, the play folder shows as a tilde
// path, and it is still there two waits after SPACE.
TEST_F(ProgramTest, TheFarewellNamesThePlayFolder) {
  EXPECT_EQ(run<HeadlessMachine>(fromTheMenu(R"(key x
wait-for 1 60 " ** Lapidora **"
key 9
wait-for 17 29 "~/.local/share/lapidora"
key SPACE
wait 2
expect 17 29 "~/.local/share/lapidora"
)")),
            0);
}

struct SilentMachine : HeadlessMachine {
  using HeadlessMachine::HeadlessMachine;
  // Its only change from HeadlessMachine is that it reports no sound device.
  bool soundDevice() const override { return false; }
};

TEST_F(ProgramTest, WithoutASoundDeviceTheTitleSaysSoAndTheSoundsAreOff) {
  EXPECT_EQ(run<SilentMachine>(fromTheMenu(R"(expect 21 24 "no sound device: playing silently"
key x
wait-for 1 60 " ** Lapidora **"
expect 23 1 "Sounds:OFF"
)")),
            0);
  // The same route with a sound device: row 21 stays blank and sounds start on.
  EXPECT_EQ(run<HeadlessMachine>(fromTheMenu(R"(expect 21 24 "                                 "
key x
wait-for 1 60 " ** Lapidora **"
expect 23 1 "Sounds:ON "
)")),
            0);
}

// A front end that keeps options, as the window does, in memory.
struct OptionsMachine : HeadlessMachine, FrontEnd, PlayerOptions {
  using HeadlessMachine::HeadlessMachine;
  // The machine is its own options store: change keeps the options in memory and returns error,
  // which is 0 unless a test sets a file error.
  PlayerOptions* playerOptions() override { return this; }
  WindowOptions current() const override { return kept; }
  int change(const WindowOptions& options) override {
    kept = options;
    return error;
  }
  std::string keptIn() const override { return "~/.config/lapidora/options.conf"; }
  WindowOptions kept;
  int error = 0;
};

// The machine serves as the front end, paired with an empty SharedHall.
int runOn(OptionsMachine& machine) {
  SharedHall none;
  return runProgram(machine, {machine, none}, "");
}

// Clicks the middle of a text cell.
std::string clickOn(int row, int column) {
  // Cells are 8 by 14 pixels, so row 12, column 20 gives the click 156 161.
  return "click " + std::to_string((column - 1) * 8 + 4) + " " + std::to_string((row - 1) * 14 + 7) + "\n";
}

// Volume moves in steps of 5, so RIGHT RIGHT LEFT takes 50 to 55, and the click on row 10 brings
// it back to 50. Sounds:OFF after CTRL+A and the way back to the title shows the change outlasts
// the return to the opening.
TEST_F(ProgramTest, TheOptionsScreenChangesAndKeepsTheWindowsOptions) {
  auto parsed = parseScript(fromTheMenu(R"script(key x
wait-for 1 60 " ** Lapidora **"
expect 24 55 "O=Options"
expect 23 1 "Sounds:ON "
key o
wait-for 3 31 "** Window options **"
expect 6 8 "> F   Fullscreen (also Alt+Enter, F11"
expect 6 52 "OFF"
expect 7 52 "sharp "
expect 8 14 "Square pixels (no 4:3 stretch)"
expect 8 52 "OFF"
expect 9 14 "CRT look (scanlines and glow)"
expect 9 52 "OFF"
expect 10 52 "50 % "
expect 18 14 "Kept in ~/.config/lapidora/options.conf"
key s
expect 7 52 "whole pixels"
key p c
expect 8 52 "ON "
expect 9 52 "ON "
expect 9 8 ">"
key DOWN RIGHT RIGHT LEFT
expect 10 8 ">"
expect 10 52 "55 % "
key DOWN ENTER 3 F
expect 11 52 "OFF"
expect 13 52 "OFF"
expect 6 52 "ON "
expect 6 8 ">"
key w
expect 14 52 "first size"
expect 15 14 "Stones show at once, tune after"
expect 15 52 "OFF"
expect 17 8 "Up, Down: choose"
key a
expect 15 52 "ON "
)script") + clickOn(12, 20) + R"(expect 12 52 "OFF"
)" + clickOn(10, 10) + R"(expect 10 52 "50 % "
key ESC
wait-for 1 60 " ** Lapidora **"
expect 23 1 "Sounds:OFF"
key CTRL+A
wait 11
key SPACE
wait-for 23 15 "           Press SPACEBAR to continue"
key x
wait-for 1 60 " ** Lapidora **"
expect 23 1 "Sounds:OFF"
)");
  ASSERT_FALSE(parsed.error);
  OptionsMachine machine(MachineOptions{}, parsed.lines);
  machine.kept.width = 920;
  machine.kept.height = 690;
  EXPECT_EQ(runOn(machine), 0);
  EXPECT_TRUE(machine.finish());
  WindowOptions expected;
  expected.fullscreen = true;
  expected.scaling = Scaling::Whole;
  expected.squarePixels = expected.crt = true;
  expected.volume = 50;
  // All three are off, matching the Sounds:OFF shown on the status row after ESC.
  expected.tones = expected.tunes = expected.fanfare = false;
  expected.stonesAtOnce = true;
  EXPECT_EQ(machine.kept, expected);
}

TEST_F(ProgramTest, OptionsThatCannotBeKeptSaySoAndAMachineWithoutOptionsHasNoScreen) {
  auto parsed = parseScript(fromTheMenu(R"(key x
wait-for 1 60 " ** Lapidora **"
key o
wait-for 3 31 "** Window options **"
key 1
expect 19 14 "Not kept: error 70"
expect 11 52 "OFF"
key RIGHT
expect 11 52 "ON "
)"));
  ASSERT_FALSE(parsed.error);
  OptionsMachine machine(MachineOptions{}, parsed.lines);
  // Every change now reports this error, which the screen shows as error 70, yet the RIGHT that
  // follows still turns row 11 on.
  machine.error = fileError::kPermissionDenied;
  EXPECT_EQ(runOn(machine), 0);
  EXPECT_TRUE(machine.finish());
  // A plain HeadlessMachine has no player options: the O=Options hint is blank, and key o leaves
  // the title in place.
  EXPECT_EQ(run<HeadlessMachine>(fromTheMenu(R"(key x
wait-for 1 60 " ** Lapidora **"
expect 24 53 "           "
key o
wait 1
expect 1 60 " ** Lapidora **"
)")),
            0);
}

// A window hidden once a game shows its clock.
struct HidingMachine : HeadlessMachine {
  using HeadlessMachine::HeadlessMachine;
  bool hidden = false;

 protected:
  void pumpInput() override {
    // Hides the window once, the first time row 2 shows the game clock. The flag stops later pumps
    // from hiding it again.
    if (!hidden && display().shownRowText(2).find("Minutes played:") != std::string::npos) {
      hidden = true;
      windowHidden();
    }
    // Scripted input keeps flowing after the hide.
    HeadlessMachine::pumpInput();
  }
};

// Through 1200 waits the clock shows no change. After SPACE it runs again, and the minutes left
// drop from 45 to 44.
TEST_F(ProgramTest, AHiddenWindowPausesATimedGameAndItsClockUntilAKey) {
  EXPECT_EQ(run<HidingMachine>(fromTheMenu(R"(key x
wait-for 1 60 " ** Lapidora **"
key 4
wait-for 15 60 "Minutes:"
key ENTER
key 3
wait-for 15 60 "Game Number:"
type 183
key ENTER
wait-for 24 4 " Paused while the window was hidden.  Press SPACE to continue game"
wait 1200
expect 2 60 "Minutes played: 0 "
expect 3 60 "Minutes left: 45 "
wait-for 24 4 " Paused while the window was hidden."
key SPACE
wait 4
expect 2 60 "Minutes played: 0 "
expect 3 60 "Minutes left: 44 "
expect 24 4 "                                   "
)")),
            0);
}

// Without a time limit, the hidden window leaves row 24 showing the H=Help line instead of the
// pause message.
TEST_F(ProgramTest, AHiddenWindowDoesNotPauseAGameWithoutATimeLimit) {
  EXPECT_EQ(run<HidingMachine>(fromTheMenu(R"(key x
wait-for 1 60 " ** Lapidora **"
key 3
wait-for 15 60 "Game Number:"
type 183
key ENTER
wait-for 8 60 "Stones left: 65"
wait 2
expect 24 1 "H=Help"
)")),
            0);
}

}  // namespace
}  // namespace lap
