#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "formats/dir_listing.h"
#include "formats/lines.h"

namespace lap {
namespace {

namespace fs = std::filesystem;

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
  EXPECT_EQ(files.readFile("game.lpd").value, "two\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, AFailedReplaceKeepsTheOldFile) {
  FileSystem good(dir);
  ASSERT_EQ(good.replaceFile("scores", "old"), 0);
  for (FileOp failing : {FileOp::Open, FileOp::Write, FileOp::Rename}) {
    FileSystem full(dir, [failing](FileOp op) { return op == failing ? fileError::kDiskFull : 0; });
    EXPECT_EQ(full.replaceFile("scores", "new"), fileError::kDiskFull);
    EXPECT_EQ(good.readFile("scores").value, "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  }
}

TEST_F(FilesTest, NamesFallBackToACaseInsensitiveMatch) {
  FileSystem files(dir);
  ASSERT_EQ(files.replaceFile("mygame.lpd", "x"), 0);
  EXPECT_EQ(files.readFile("MYGAME.LPD").value, "x");
  EXPECT_EQ(files.checkReadable("MyGame.Lpd"), 0);
  EXPECT_EQ(files.replaceFile("MYGAME.LPD", "y"), 0);  // replaces the one file
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, FailuresCarryTheirErrorNumbers) {
  FileSystem files(dir);
  EXPECT_EQ(files.checkReadable("missing"), fileError::kFileNotFound);
  EXPECT_EQ(files.readFile("missing").error, fileError::kFileNotFound);
  EXPECT_EQ(files.removeFile("missing"), fileError::kFileNotFound);
  EXPECT_EQ(files.readFile("").error, fileError::kBadName);
  EXPECT_EQ(files.readFile(std::string_view("a\0b", 3)).error, fileError::kBadName);
  EXPECT_EQ(files.readFile("no/such/dir/x").error, fileError::kFileNotFound);
  ASSERT_EQ(files.replaceFile("c", "1"), 0);
  EXPECT_EQ(files.appendFile("c", "3"), 0);
  EXPECT_EQ(files.readFile("c").value, "13");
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
