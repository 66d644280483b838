/*
 * Exercises FileSystem against a real temporary folder for each process: replacing whole files
 * without leaving temporaries or losing the old content, mode and umask handling, a
 * case-insensitive name fallback, bounded reads, error numbers for bad names and for entries that
 * are not regular files, exclusive and shared locks, and removal of stale temporaries. Faults come
 * in through a callback for each FileOp, and shared locks through a hook; both are given to the
 * constructor. retryInterrupted, splitLines and the saved-game listing are checked here too.
 */
#include "platform/disk/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "formats/dir_listing.h"
#include "formats/lines.h"

namespace lap {
namespace {

namespace fs = std::filesystem;

// 1 << 20 is 1,048,576 bytes, far above any file written here, so this limit never cuts a read
// short.
constexpr size_t kAny = 1 << 20;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent runs apart, and remove_all first clears what an interrupted
    // run left behind.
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
    // The callback is asked about each FileOp, and returning kDiskFull for exactly one of open,
    // write or rename makes only that step fail.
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
  // An existing file matched without regard to case is rewritten, and no second file is created
  // beside it.
  EXPECT_EQ(files.replaceFile("MYGAME.LPD", "y"), 0);  // replaces the one file
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, FailuresCarryTheirErrorNumbers) {
  FileSystem files(dir);
  EXPECT_EQ(files.checkReadable("missing"), fileError::kFileNotFound);
  EXPECT_EQ(files.readFile("missing", kAny).error, fileError::kFileNotFound);
  EXPECT_EQ(files.readFile("", kAny).error, fileError::kBadName);
  // A name with an embedded NUL byte is refused as a bad name.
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
  // readFile refuses a file longer than its limit, 100 bytes against 99, whereas readFirst returns
  // just the first limit bytes.
  EXPECT_EQ(files.readFile("long", 99).error, fileError::kOutOfStringSpace);
  EXPECT_EQ(files.readFirst("long", 10).value, std::string(10, 'x'));
  EXPECT_EQ(files.readFirst("long", 1000).value.size(), 100u);
}

TEST_F(FilesTest, AReplacedFileKeepsItsModeAndAFileNobodyMayWriteStays) {
  FileSystem files(dir);
  ASSERT_EQ(files.replaceFile("scores", "old"), 0);
  fs::permissions(dir / "scores", fs::perms(0600));
  ASSERT_EQ(files.replaceFile("scores", "new"), 0);
  EXPECT_EQ(fs::status(dir / "scores").permissions() & fs::perms::all, fs::perms(0600));
  fs::permissions(dir / "scores", fs::perms(0444));
  // Once the mode is 0444 the replace is refused, and both the content and the mode stay as they
  // were.
  EXPECT_EQ(files.replaceFile("scores", "newer"), fileError::kPermissionDenied);
  EXPECT_EQ(files.readFile("scores", kAny).value, "new");
  EXPECT_EQ(fs::status(dir / "scores").permissions() & fs::perms::all, fs::perms(0444));
}

// Real objects in a file's place, not injected faults: what every reader and writer meets.
TEST_F(FilesTest, ThingsThatAreNoFileAreRefusedWithoutHangingOrWritingThrough) {
  // The victim lies outside the FileSystem's folder, so a write through link-out would show up
  // there.
  const fs::path outside = dir / "outside";
  fs::create_directories(outside);
  {
    std::ofstream victim(outside / "victim");
    victim << "keep";
  }
  const fs::path play = dir / "play";
  fs::create_directories(play);
  fs::create_directory(play / "folder");
  // A named pipe: opening it for reading blocks while no writer exists, so refusing it is what
  // keeps the calls below from hanging.
  ASSERT_EQ(::mkfifo((play / "fifo").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", play / "zero");
  fs::create_symlink(play / "nothing-there", play / "dangling");
  fs::create_symlink(outside / "victim", play / "link-out");
  // Reading /proc/self/mem from offset 0 fails with an I/O error, which is why this link passes
  // the readable check yet fails on reading.
  fs::create_symlink("/proc/self/mem", play / "mem");
  // A device node of its own (the null device's numbers), where the system lets a test make one.
  const bool device = ::mknod((play / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  FileSystem files(play);
  const struct {
    const char* name;
    int checkError;    // the start-up's look whether the file is there
    int readError;     // reading the whole file, or its first part
    int appendError;   // appending
    int replaceError;  // replacing: a link gives way to a file of its own, nothing else does
  } cases[] = {
      {"folder", fileError::kPathFileAccess, fileError::kPathFileAccess, fileError::kPathFileAccess, fileError::kPathFileAccess},
      {"fifo", fileError::kPathFileAccess, fileError::kPathFileAccess, fileError::kPathFileAccess, fileError::kPathFileAccess},
      {"null", fileError::kPathFileAccess, fileError::kPathFileAccess, fileError::kPathFileAccess, fileError::kPathFileAccess},
      {"zero", fileError::kPathFileAccess, fileError::kPathFileAccess, fileError::kPathFileAccess, 0},
      {"dangling", fileError::kFileNotFound, fileError::kFileNotFound, fileError::kPathFileAccess, 0},
      {"link-out", 0, 0, fileError::kPathFileAccess, 0},
      {"mem", 0, fileError::kDeviceIo, fileError::kPathFileAccess, 0},  // a disk that fails to read
  };
  for (const auto& c : cases) {
    // Making a device node usually needs privileges, so this row is skipped when mknod failed.
    if (std::string(c.name) == "null" && !device) continue;
    const fs::file_type before = fs::symlink_status(play / c.name).type();
    EXPECT_EQ(files.checkReadable(c.name), c.checkError) << c.name;
    EXPECT_EQ(files.readFile(c.name, kAny).error, c.readError) << c.name;
    EXPECT_EQ(files.readFirst(c.name, kAny).error, c.readError) << c.name;
    EXPECT_EQ(files.appendFile(c.name, "1\r\n"), c.appendError) << c.name;
    EXPECT_EQ(files.replaceFile(c.name, "new"), c.replaceError) << c.name;
    const fs::file_type after = fs::symlink_status(play / c.name).type();
    // A refused replace leaves the entry's type as it was; a successful one must leave a regular
    // file where the link stood, so links are replaced, never written through.
    EXPECT_EQ(after, c.replaceError ? before : fs::file_type::regular) << c.name;
  }
  // What the links pointed to stays as it was.
  std::ifstream victim(outside / "victim");
  std::string kept;
  victim >> kept;
  EXPECT_EQ(kept, "keep");
  EXPECT_FALSE(fs::exists(play / "nothing-there"));
}

TEST_F(FilesTest, NewFilesTakeTheUmaskAndReplacedOnesKeepTheirMode) {
  FileSystem files(dir);
  // Each mask gives 0666 & ~mask: 077 yields 0600, 022 yields 0644 and 002 yields 0664, for new
  // saves, appended files and lock files alike.
  for (const mode_t mask : {mode_t(077), mode_t(022), mode_t(002)}) {
    const mode_t previous = ::umask(mask);
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(files.replaceFile("saved.lpd", "x"), 0);
    ASSERT_EQ(files.appendFile("lapidora.prn", "x"), 0);
    ASSERT_TRUE(files.lock("lapidora.lck", std::chrono::milliseconds(0)).ok());
    ::umask(previous);
    const auto made = fs::perms(0666 & ~mask);
    for (const char* name : {"saved.lpd", "lapidora.prn", "lapidora.lck"})
      EXPECT_EQ(fs::status(dir / name).permissions(), made) << name << " under umask " << std::oct << mask;
  }
  // Under umask 077 a new file would get 0600, so finding 0640 after the replace shows that the
  // old file's mode wins.
  fs::permissions(dir / "saved.lpd", fs::perms(0640));
  const mode_t previous = ::umask(077);
  EXPECT_EQ(files.replaceFile("saved.lpd", "y"), 0);
  ::umask(previous);
  EXPECT_EQ(fs::status(dir / "saved.lpd").permissions(), fs::perms(0640));
}

TEST(RetryInterrupted, RunsACallAgainWhileInterruptedButNotForEver) {
  int calls = 0;
  const auto interruptedTwice = [&] {
    errno = ++calls <= 2 ? EINTR : 0;
    return calls <= 2 ? -1 : 7;
  };
  EXPECT_EQ(retryInterrupted(interruptedTwice), 7);
  EXPECT_EQ(calls, 3);
  calls = 0;
  const auto alwaysInterrupted = [&] {
    ++calls;
    errno = EINTR;
    return -1;
  };
  EXPECT_EQ(retryInterrupted(alwaysInterrupted), -1);
  EXPECT_EQ(errno, EINTR);
  // A call interrupted every time is given up after kInterruptedRetries calls, returning its -1
  // with errno still EINTR, which maps to kDeviceIo.
  EXPECT_EQ(calls, kInterruptedRetries);
  EXPECT_EQ(errorNumberFromErrno(EINTR), fileError::kDeviceIo);
  calls = 0;
  const auto otherFailure = [&] {
    ++calls;
    errno = EIO;
    return -1;
  };
  EXPECT_EQ(retryInterrupted(otherFailure), -1);
  EXPECT_EQ(calls, 1);
}

TEST_F(FilesTest, TheLockIsExclusiveAndComesFree) {
  FileSystem files(dir);
  auto first = files.lock("game.lck", std::chrono::milliseconds(0));
  ASSERT_EQ(first.error, 0);
  ASSERT_TRUE(first.value.held());
  // Another holder, as a second game would be: the lock is refused after the wait.
  FileSystem other(dir);
  EXPECT_EQ(other.lock("game.lck", std::chrono::milliseconds(20)).error, fileError::kFileAlreadyOpen);
  // Assigning an empty FileLock releases the held one, so the other holder succeeds at once.
  first.value = FileLock();
  EXPECT_EQ(other.lock("game.lck", std::chrono::milliseconds(0)).error, 0);
  fs::create_symlink(dir / "elsewhere", dir / "linked.lck");
  EXPECT_EQ(files.lock("linked.lck", std::chrono::milliseconds(0)).error, fileError::kPathFileAccess);
  EXPECT_FALSE(fs::exists(dir / "elsewhere"));
  fs::create_directory(dir / "folder.lck");
  EXPECT_EQ(files.lock("folder.lck", std::chrono::milliseconds(0)).error, fileError::kPathFileAccess);
  // A lock file nobody may write still locks: flock needs no write access.
  { std::ofstream(dir / "readonly.lck"); }
  fs::permissions(dir / "readonly.lck", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(files.lock("readonly.lck", std::chrono::milliseconds(0)).error, 0);
}

TEST_F(FilesTest, TheDirectoryLockIsExclusive) {
  FileSystem files(dir);
  auto first = files.lockDirectory("kept");
  ASSERT_EQ(first.error, 0);
  // A separate FileSystem is refused while the first holds the folder lock, and succeeds once that
  // holder is emptied.
  EXPECT_EQ(FileSystem(dir).lockDirectory("kept").error, fileError::kFileAlreadyOpen);
  first.value = FileLock();
  EXPECT_EQ(FileSystem(dir).lockDirectory("kept").error, 0);
}

TEST_F(FilesTest, ASharedLockIsTakenWithTheLockFileAndReleasedWithIt) {
  int held = 0;
  bool refuse = false;
  // The fourth constructor argument is a shared-lock hook: lock calls it with the name and the
  // wait, and the function it returns runs when the lock is let go; on refusal it returns an error
  // and no function.
  FileSystem files(dir, {}, {}, [&](std::string_view name, std::chrono::milliseconds) -> FileResult<std::function<void()>> {
    EXPECT_EQ(name, "game.lck");
    if (refuse) return {fileError::kFileAlreadyOpen, {}};
    ++held;
    return {0, [&] { --held; }};
  });
  {
    auto lock = files.lock("game.lck", std::chrono::milliseconds(0));
    ASSERT_EQ(lock.error, 0);
    EXPECT_EQ(held, 1);
    FileLock moved = std::move(lock.value);
    EXPECT_EQ(held, 1);
  }
  EXPECT_EQ(held, 0);
  // Held elsewhere: the lock is refused, and the lock file's own lock is not kept.
  refuse = true;
  EXPECT_EQ(files.lock("game.lck", std::chrono::milliseconds(0)).error, fileError::kFileAlreadyOpen);
  // A plain FileSystem can then lock the file, so the refused attempt did not keep its own hold on
  // the lock file.
  EXPECT_EQ(FileSystem(dir).lock("game.lck", std::chrono::milliseconds(0)).error, 0);
}

TEST_F(FilesTest, OnlyTheGamesOwnStaleTemporaryFilesAreRemoved) {
  // Removal needs a leading dot, a nonempty name, then .lapidora- and six letters or digits:
  // .lapidora-AbC123 lacks the name, -ab has two characters and -ab-123 holds a dash.
  const struct {
    const char* name;
    bool removed;
  } cases[] = {
      {".lapidora.scr.lapidora-AbC123", true},  {".game.lpd.lapidora-x1Y2z3", true},
      {".settings.lpB.lapidora-q1w2e3", true},  {".my notes.lapidora-000000", true},
      {".lapidora.scr.backup", false},          {".keep.lpd.before", false},
      {".next.backup", false},                  {".lapidora.scr.AbC123", false},
      {".lapidora.scr.lapidora-ab", false},     {".lapidora.scr.lapidora-ab-123", false},
      {".lapidora-AbC123", false},              {"lapidora.scr", false},
  };
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const auto& c : cases) {
    std::ofstream(dir / c.name) << "x";
    fs::last_write_time(dir / c.name, old);
  }
  std::ofstream(dir / ".dirdir.lapidora-fresh1") << "x";  // being written right now
  fs::create_directory(dir / ".games.lapidora-folder");    // no file at all
  fs::last_write_time(dir / ".games.lapidora-folder", old);
  FileSystem files(dir);
  // Only the four old matching files count; the fresh file and the folder match the name yet are
  // kept.
  EXPECT_EQ(files.removeStaleTemporaries(std::chrono::minutes(1)), 4);
  for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::exists(dir / ".dirdir.lapidora-fresh1"));
  EXPECT_TRUE(fs::exists(dir / ".games.lapidora-folder"));
}

TEST(SplitLines, TakesEveryKindOfLineEnd) {
  // CRLF, LF and a lone CR each end a line, and a final line end adds no empty line after it.
  EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(splitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(splitLines("").empty());
}

TEST(SavedGameListing, ListsNamesInColumnsOneToEightAndLpdInTenToTwelve) {
  // Only names ending in .lpd, in any case, whose base has no spaces and does not start with a dot
  // or run past eight characters are listed, upper-cased and padded, in the order given.
  const std::string listing = formatSavedGameListing(
      {{"a.lpd", 10}, {"bb.LPD", 20}, {"toolongname.lpd", 5}, {"notes.txt", 1}, {"my game.lpd", 1}, {"ccc.lpd", 30},
       {"a.b.lpd", 4}, {".x.lpd", 4}, {"..lpd", 4}},
      "01-02-2027", "12:34:56");
  std::vector<std::string> names;
  for (const auto& line : splitLines(listing)) {
    const std::string first = line.substr(0, 12);
    if (first.size() > 1 && first.substr(first.size() - 3) == "LPD") names.push_back(line.substr(0, 8));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A       ", "BB      ", "CCC     ", "A.B     "}));
  // The year is shortened to its last two digits and the time to hours and minutes.
  EXPECT_NE(listing.find("01-02-27  12:34"), std::string::npos);
}

}  // namespace
}  // namespace lap
