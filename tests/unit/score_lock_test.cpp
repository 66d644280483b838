#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "base/context.h"
#include "base/flow.h"
#include "files/hall_of_fame.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/script.h"

namespace lap {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWaiting = "Waiting for the Hall of Fame...";

// The headless machine, looking at row 23 whenever the screen is presented; it can stop the run
// there as a window closed by the player would.
class Watcher : public HeadlessMachine {
 public:
  explicit Watcher(bool closeWhenTold) : HeadlessMachine(MachineOptions{}, parseScript("wait 3600\n").lines), close_(closeWhenTold) {}
  bool told = false;

 protected:
  void present() override {
    told = told || display().shownRowText(23).rfind(kWaiting, 0) == 0;
    if (told && close_) requestStop(0);
  }

 private:
  bool close_;
};

// Runs in a folder of its own, where another holder takes the Hall of Fame's lock first.
class ScoreLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = fs::current_path();
    dir = fs::temp_directory_path() / ("lapidora-lock-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    held = FileSystem(".").lock("lapidora.lck", std::chrono::milliseconds(0));
    ASSERT_TRUE(held.ok());
  }
  void TearDown() override {
    held.value = FileLock();
    fs::current_path(previous);
    fs::remove_all(dir);
  }
  fs::path previous, dir;
  FileResult<FileLock> held;
};

TEST_F(ScoreLockTest, AHeldLockIsWaitedForAFewSecondsWithTheScreenServedThenGivenUp) {
  Watcher machine(false);
  Context ctx(machine);
  const double start = machine.clock().secondsSinceMidnight();
  EXPECT_FALSE(lockScoreFiles(ctx).ok());
  const double waited = machine.clock().secondsSinceMidnight() - start;
  EXPECT_TRUE(machine.told);
  EXPECT_GE(waited, 5);
  EXPECT_LT(waited, 5.5);
  EXPECT_EQ(ctx.errorCounter, 0);  // given up, not tried again by the error rule
  EXPECT_EQ(machine.display().shownRowText(23), std::string(80, ' '));

  // A lock that is free is had at once, and nothing is told.
  held.value = FileLock();
  Watcher next(false);
  Context nextCtx(next);
  EXPECT_TRUE(lockScoreFiles(nextCtx).ok());
  EXPECT_FALSE(next.told);
}

TEST_F(ScoreLockTest, ClosingTheWindowWhileTheLockIsAwaitedEndsTheRunAtOnce) {
  Watcher machine(true);
  Context ctx(machine);
  const double start = machine.clock().secondsSinceMidnight();
  EXPECT_THROW(lockScoreFiles(ctx), MachineStop);
  EXPECT_LT(machine.clock().secondsSinceMidnight() - start, 0.1);
}

}  // namespace
}  // namespace lap
