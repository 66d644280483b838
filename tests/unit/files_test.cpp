#include "platform/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "formats/dir_listing.h"
#include "formats/lines.h"

namespace lap {
namespace {

namespace fs = std::filesystem;

constexpr size_t kAny = 1 << 20;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("lapidora-files-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(FilesTest, ReplaceWritesWholeFilesAndLeavesNoTemporaryFile) {
  FileSystem files(dir);
  EXPECT_EQ(files.replaceFile("game.lpd", "one\r\n"), 0);
  EXPECT_EQ(files.replaceFile("game.lpd", "two\r\n"), 0);
  EXPECT_EQ(files.readFile("game.lpd", kAny).value, "two\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, AFailedReplaceKeepsTheOldFile) {
  FileSystem good(dir);
  ASSERT_EQ(good.replaceFile("scores", "old"), 0);
  for (FileOp failing : {FileOp::Open, FileOp::Write, FileOp::Rename}) {
    FileSystem full(dir, [failing](FileOp op) { return op == failing ? fileError::kDiskFull : 0; });
    EXPECT_EQ(full.replaceFile("scores", "new"), fileError::kDiskFull);
    EXPECT_EQ(good.readFile("scores", kAny).value, "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  }
}

TEST_F(FilesTest, NamesFallBackToACaseInsensitiveMatch) {
  FileSystem files(dir);
  ASSERT_EQ(files.replaceFile("mygame.lpd", "x"), 0);
  EXPECT_EQ(files.readFile("MYGAME.LPD", kAny).value, "x");
  EXPECT_EQ(files.checkReadable("MyGame.Lpd"), 0);
  EXPECT_EQ(files.replaceFile("MYGAME.LPD", "y"), 0);  // replaces the one file
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, FailuresCarryTheirErrorNumbers) {
  FileSystem files(dir);
  EXPECT_EQ(files.checkReadable("missing"), fileError::kFileNotFound);
  EXPECT_EQ(files.readFile("missing", kAny).error, fileError::kFileNotFound);
  EXPECT_EQ(files.readFile("", kAny).error, fileError::kBadName);
  EXPECT_EQ(files.readFile(std::string_view("a\0b", 3), kAny).error, fileError::kBadName);
  EXPECT_EQ(files.readFile("no/such/dir/x", kAny).error, fileError::kFileNotFound);
  ASSERT_EQ(files.replaceFile("c", "1"), 0);
  EXPECT_EQ(files.appendFile("c", "3"), 0);
  EXPECT_EQ(files.readFile("c", kAny).value, "13");
  // Creating in a folder that is not there: the path is wrong (76), not a file missing (53).
  EXPECT_EQ(files.replaceFile("x/g.lpd", "1"), fileError::kPathNotFound);
  EXPECT_EQ(files.appendFile("x/next", "1"), fileError::kPathNotFound);
}

TEST_F(FilesTest, ReadsAreBoundedByWhatTheKindOfFileCanHold) {
  FileSystem files(dir);
  ASSERT_EQ(files.replaceFile("long", std::string(100, 'x')), 0);
  EXPECT_EQ(files.readFile("long", 100).value.size(), 100u);
  EXPECT_EQ(files.readFile("long", 99).error, fileError::kOutOfStringSpace);
  EXPECT_EQ(files.readFirst("long", 10).value, std::string(10, 'x'));
  EXPECT_EQ(files.readFirst("long", 1000).value.size(), 100u);
}

TEST_F(FilesTest, AReplacedFileKeepsItsModeAndAFileNobodyMayWriteStays) {
  FileSystem files(dir);
  ASSERT_EQ(files.replaceFile("scores", "old"), 0);
  EXPECT_EQ(fs::status(dir / "scores").permissions() & fs::perms::all, fs::perms(0644));
  fs::permissions(dir / "scores", fs::perms(0600));
  ASSERT_EQ(files.replaceFile("scores", "new"), 0);
  EXPECT_EQ(fs::status(dir / "scores").permissions() & fs::perms::all, fs::perms(0600));
  fs::permissions(dir / "scores", fs::perms(0444));
  EXPECT_EQ(files.replaceFile("scores", "newer"), fileError::kPermissionDenied);
  EXPECT_EQ(files.readFile("scores", kAny).value, "new");
  EXPECT_EQ(fs::status(dir / "scores").permissions() & fs::perms::all, fs::perms(0444));
}

// Real objects in a file's place, not injected faults: what every reader and writer meets.
TEST_F(FilesTest, ThingsThatAreNoFileAreRefusedWithoutHangingOrWritingThrough) {
  const fs::path outside = dir / "outside";
  fs::create_directories(outside);
  {
    std::ofstream victim(outside / "victim");
    victim << "keep";
  }
  const fs::path play = dir / "play";
  fs::create_directories(play);
  fs::create_directory(play / "folder");
  ASSERT_EQ(::mkfifo((play / "fifo").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", play / "zero");
  fs::create_symlink(play / "nothing-there", play / "dangling");
  fs::create_symlink(outside / "victim", play / "link-out");
  fs::create_symlink("/proc/self/mem", play / "mem");
  FileSystem files(play);
  const struct {
    const char* name;
    int checkError;   // the start-up's look whether the file is there
    int readError;    // reading the whole file, or its first part
    int appendError;  // appending
  } cases[] = {
      {"folder", fileError::kPathFileAccess, fileError::kPathFileAccess, fileError::kPathFileAccess},
      {"fifo", fileError::kPathFileAccess, fileError::kPathFileAccess, fileError::kPathFileAccess},
      {"zero", fileError::kPathFileAccess, fileError::kPathFileAccess, fileError::kPathFileAccess},
      {"dangling", fileError::kFileNotFound, fileError::kFileNotFound, fileError::kPathFileAccess},
      {"link-out", 0, 0, fileError::kPathFileAccess},
      {"mem", 0, fileError::kDeviceIo, fileError::kPathFileAccess},  // a disk that fails to read
  };
  for (const auto& c : cases) {
    EXPECT_EQ(files.checkReadable(c.name), c.checkError) << c.name;
    EXPECT_EQ(files.readFile(c.name, kAny).error, c.readError) << c.name;
    EXPECT_EQ(files.readFirst(c.name, kAny).error, c.readError) << c.name;
    EXPECT_EQ(files.appendFile(c.name, "1\r\n"), c.appendError) << c.name;
  }
  // Replacing puts a file of its own in the link's place; what the link pointed to stays.
  EXPECT_EQ(files.replaceFile("link-out", "new"), 0);
  EXPECT_FALSE(fs::is_symlink(play / "link-out"));
  std::ifstream victim(outside / "victim");
  std::string kept;
  victim >> kept;
  EXPECT_EQ(kept, "keep");
  EXPECT_EQ(files.replaceFile("folder", "x"), fileError::kPathFileAccess);
  EXPECT_TRUE(fs::is_directory(play / "folder"));
}

TEST_F(FilesTest, TheLockIsExclusiveAndComesFree) {
  FileSystem files(dir);
  auto first = files.lock("game.lck");
  ASSERT_EQ(first.error, 0);
  ASSERT_TRUE(first.value.held());
  // Another holder, as a second game would be: the lock is refused after the wait.
  FileSystem other(dir);
  EXPECT_EQ(other.lock("game.lck").error, fileError::kFileAlreadyOpen);
  first.value = FileLock();
  EXPECT_EQ(other.lock("game.lck").error, 0);
  fs::create_symlink(dir / "elsewhere", dir / "linked.lck");
  EXPECT_EQ(files.lock("linked.lck").error, fileError::kPathFileAccess);
  EXPECT_FALSE(fs::exists(dir / "elsewhere"));
}

TEST_F(FilesTest, OnlyTheGamesOwnStaleTemporaryFilesAreRemoved) {
  const char* names[] = {".lapidora.scr.AbC123", ".game.lpd.x1Y2z3", ".settings.lpB.q1w2e3", ".next.000000",
                         ".notes.txt.AbC123",    ".lapidora.scr.ab",  "lapidora.scr",          ".games.ab-123"};
  for (const char* name : names) std::ofstream(dir / name) << "x";
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const char* name : names) fs::last_write_time(dir / name, old);
  std::ofstream(dir / ".dirdir.fresh1") << "x";  // being written right now
  FileSystem files(dir);
  EXPECT_EQ(files.removeStaleTemporaries(std::chrono::minutes(1)), 4);
  for (const char* gone : {".lapidora.scr.AbC123", ".game.lpd.x1Y2z3", ".settings.lpB.q1w2e3", ".next.000000"})
    EXPECT_FALSE(fs::exists(dir / gone)) << gone;
  for (const char* kept : {".notes.txt.AbC123", ".lapidora.scr.ab", "lapidora.scr", ".games.ab-123", ".dirdir.fresh1"})
    EXPECT_TRUE(fs::exists(dir / kept)) << kept;
}

TEST(SplitLines, TakesEveryKindOfLineEnd) {
  EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(splitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(splitLines("").empty());
}

TEST(SavedGameListing, ListsNamesInColumnsOneToEightAndLpdInTenToTwelve) {
  const std::string listing = formatSavedGameListing(
      {{"a.lpd", 10}, {"bb.LPD", 20}, {"toolongname.lpd", 5}, {"notes.txt", 1}, {"my game.lpd", 1}, {"ccc.lpd", 30}},
      "01-02-2027", "12:34:56");
  std::vector<std::string> names;
  for (const auto& line : splitLines(listing)) {
    const std::string first = line.substr(0, 12);
    if (first.size() > 1 && first.substr(first.size() - 3) == "LPD") names.push_back(line.substr(0, 8));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A       ", "BB      ", "CCC     "}));
  EXPECT_NE(listing.find("01-02-27  12:34"), std::string::npos);
}

}  // namespace
}  // namespace lap
