/*
 * Tests the options store: how its folder is chosen from the XDG variables, how options round-trip
 * through the file, and how load and save behave when the file or folder cannot be used. Each
 * fixture test gets a fresh temporary directory named by process id. Below it lies a folder two
 * levels deep that only the store itself creates. Load is expected to give default options
 * whenever it cannot use the file, and save to return nonzero whenever it cannot write.
 */
#include "platform/disk/options_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/disk/files.h"

namespace lap {
namespace {

namespace fs = std::filesystem;

// An absolute config home wins. An empty or relative one falls back to home plus .config. With
// neither usable, or with a relative home, there is no folder.
TEST(OptionsFolder, FollowsTheXdgRules) {
  const struct {
    const char* configHome;
    const char* home;
    std::optional<fs::path> folder;
  } cases[] = {
      {"/home/ann/conf", "/home/ann", "/home/ann/conf/lapidora"},
      {"", "/home/ann", "/home/ann/.config/lapidora"},
      // A relative path is no XDG path: it is passed over.
      {"conf", "/home/ann", "/home/ann/.config/lapidora"},
      {"./conf", "/home/ann", "/home/ann/.config/lapidora"},
      {"/etc/xdg", "", "/etc/xdg/lapidora"},
      {"", "", std::nullopt},
      {"conf", "home/ann", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(optionsFolder(c.configHome, c.home), c.folder) << c.configHome << " " << c.home;
}

class OptionsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test processes apart, and the remove_all clears whatever an
    // earlier run with the same id left behind.
    dir = fs::temp_directory_path() / ("lapidora-options-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Only the path is set here: neither config nor lapidora exists until the store saves.
    folder = dir / "config" / "lapidora";
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir, folder;
};

TEST_F(OptionsStoreTest, OptionsAreKeptInAFolderMadeForThePlayerAlone) {
  const OptionsStore store(folder);
  EXPECT_EQ(store.load(), WindowOptions{});
  WindowOptions options;
  options.volume = 35;
  options.scaling = Scaling::Whole;
  ASSERT_EQ(store.save(options), 0);
  EXPECT_EQ(store.load(), options);
  struct stat status {};
  ASSERT_EQ(::stat(folder.c_str(), &status), 0);
  // Both levels the store made are private to the owner, not only the last one.
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(folder.parent_path().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  EXPECT_EQ(store.shownPath(dir.string()), "~/config/lapidora/options.conf");
}

TEST_F(OptionsStoreTest, AHostileFileGivesTheDefaultsAndIsReplacedWhole) {
  fs::create_directories(folder);
  const fs::path file = folder / OptionsStore::kFileName;
  const fs::path outside = dir / "elsewhere";
  std::ofstream(outside) << "volume = 5\n";
  // About twenty megabytes of comment sit between two volume lines, so getting 15 from the first
  // line and not 99 from the last shows the read stops early.
  const auto huge = [&] {
    std::ofstream out(file);
    out << "volume = 15\n" << std::string(20 << 20, '#') << "\nvolume = 99\n";
  };
  const struct {
    const char* what;
    std::function<void()> make;
    int volume;
  } cases[] = {
      {"a folder", [&] { fs::create_directory(file); }, 50},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, 50},
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", file); }, 50},
      {"a link to a missing file", [&] { fs::create_symlink(dir / "missing", file); }, 50},
      // Only the first part of a huge file is read.
      {"a huge file", huge, 15},
      {"garbage", [&] { std::ofstream(file) << "\x01\x02volume\xff = = 7\n\n=\n"; }, 50},
  };
  const OptionsStore store(folder);
  for (const auto& c : cases) {
    // Clears what the previous case made, which may be a folder, a pipe or a link.
    fs::remove_all(file);
    c.make();
    EXPECT_EQ(store.load().volume, c.volume) << c.what;
  }
  // A link is read as the file it names, and replaced by a file, never written through.
  fs::remove_all(file);
  fs::create_symlink(outside, file);
  EXPECT_EQ(store.load().volume, 5);
  WindowOptions options;
  options.volume = 60;
  ASSERT_EQ(store.save(options), 0);
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(store.load().volume, 60);
  std::ifstream kept(outside);
  std::string line;
  std::getline(kept, line);
  // The file the link named keeps its old contents after the save.
  EXPECT_EQ(line, "volume = 5");
}

TEST_F(OptionsStoreTest, OptionsThatCannotBeKeptSaySo) {
  // A file where the folder is to be made.
  std::ofstream(dir / "config") << "";
  // A regular file named config stands where the folder must go, so save fails and load falls back
  // to the defaults.
  EXPECT_NE(OptionsStore(folder).save(WindowOptions{}), 0);
  EXPECT_EQ(OptionsStore(folder).load(), WindowOptions{});
  // No folder at all: no home to keep them in.
  EXPECT_NE(OptionsStore(std::nullopt).save(WindowOptions{}), 0);
  EXPECT_EQ(OptionsStore(std::nullopt).load(), WindowOptions{});
}

}  // namespace
}  // namespace lap
