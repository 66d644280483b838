// The whole program on the headless machine in a play folder of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
    for (const char* name : {"intro.ans", "bye.ans"}) std::ofstream(folder / name) << name;
    const char* oldHome = std::getenv("HOME");
    savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);
    savedDirectory = fs::current_path();
    fs::current_path(folder);
  }
  void TearDown() override {
    fs::current_path(savedDirectory);
    ::setenv("HOME", savedHome.c_str(), 1);
    fs::remove_all(home);
  }

  template <typename SomeMachine>
  int run(const std::string& script) {
    auto parsed = parseScript(script);
    EXPECT_FALSE(parsed.error);
    SomeMachine machine(MachineOptions{}, parsed.lines);
    try {
      return runProgram(machine, "");
    } catch (const MachineStop& stop) {
      return stop.exitStatus;
    }
  }

  fs::path home, folder, savedDirectory;
  std::string savedHome;
};

constexpr const char* kToTheMenu = R"(wait 11
key SPACE
wait-for 23 15 "           Press SPACEBAR to continue"
)";

TEST_F(ProgramTest, TheFarewellNamesThePlayFolder) {
  EXPECT_EQ(run<HeadlessMachine>(std::string(kToTheMenu) + R"(key x
wait-for 1 60 " ** Lapidora **"
key 9
wait-for 17 29 "~/.local/share/lapidora"
key SPACE
wait 2
expect 17 29 "~/.local/share/lapidora"
)"),
            0);
}

struct SilentMachine : HeadlessMachine {
  using HeadlessMachine::HeadlessMachine;
  bool soundDevice() const override { return false; }
};

TEST_F(ProgramTest, WithoutASoundDeviceTheTitleSaysSoAndTheSoundsAreOff) {
  EXPECT_EQ(run<SilentMachine>(std::string(kToTheMenu) + R"(expect 21 24 "no sound device: playing silently"
key x
wait-for 1 60 " ** Lapidora **"
expect 23 1 "Sounds:OFF"
)"),
            0);
  EXPECT_EQ(run<HeadlessMachine>(std::string(kToTheMenu) + R"(expect 21 24 "                                 "
key x
wait-for 1 60 " ** Lapidora **"
expect 23 1 "Sounds:ON "
)"),
            0);
}

}  // namespace
}  // namespace lap
