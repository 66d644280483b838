/*
 * Checks screenshotStem, which turns a month-day-year date and a colon-separated time into a file
 * stem, and saveScreenshot. saveScreenshot writes the screen's colour bytes as a PNG at screen
 * size plus a 4x3 PNG, picks a numbered name when any target name is taken, and reports an error
 * and an empty name when it cannot write. pngSize reads back the sizes from the PNG headers.
 */
#include "platform/png/screenshot.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/machine/display.h"

namespace lap {
namespace {

namespace fs = std::filesystem;

// The width and height a PNG file's header gives.
std::pair<int, int> pngSize(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> head(24);
  in.read(reinterpret_cast<char*>(head.data()), 24);
  // PNG stores the IHDR width and height as big-endian 32-bit numbers at bytes 16 and 20.
  const auto number = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  // A short read or a missing "PNG" in the signature gives {0, 0}, so a failed write cannot match
  // a real size.
  if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
  return {number(16), number(20)};
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("lapidora-shots-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  // One colour byte per screen pixel, all set to colour 2.
  std::vector<uint8_t> colours = std::vector<uint8_t>(kScreenWidth * kScreenHeight, 2);
};

TEST_F(ScreenshotTest, NamesSortByWhenTheyWereTaken) {
  // The date is reordered to year, month, day and the colons are dropped, so that names sort by
  // when the screenshots were taken.
  EXPECT_EQ(screenshotStem("01-31-2027", "09:05:59"), "lapidora-2027-01-31-090559");
  EXPECT_EQ(screenshotStem("12-01-1999", "23:00:00"), "lapidora-1999-12-01-230000");
}

TEST_F(ScreenshotTest, TheScreenIsSavedAtItsOwnSizeAndAt4To3WithoutReplacingAFile) {
  const FileSystem files(dir);
  // The name returned is that of the screen-sized file; its 4x3 partner shares the stem.
  const Screenshot first = saveScreenshot(files, "lapidora-2027-01-31-090559", colours.data());
  ASSERT_EQ(first.error, 0);
  EXPECT_EQ(first.name, "lapidora-2027-01-31-090559.png");
  EXPECT_EQ(pngSize(dir / "lapidora-2027-01-31-090559.png"), std::make_pair(640, 350));
  EXPECT_EQ(pngSize(dir / "lapidora-2027-01-31-090559-4x3.png"), std::make_pair(1280, 960));
  // Taken again in the same second, or with a link where the name would be: a name of its own.
  EXPECT_EQ(saveScreenshot(files, "lapidora-2027-01-31-090559", colours.data()).name,
            "lapidora-2027-01-31-090559-2.png");
  // A dangling link occupies the 4x3 name for suffix -3, so that whole number is skipped and the
  // pair is saved as -4.
  fs::create_symlink(dir / "missing", dir / "lapidora-2027-01-31-090559-3-4x3.png");
  EXPECT_EQ(saveScreenshot(files, "lapidora-2027-01-31-090559", colours.data()).name,
            "lapidora-2027-01-31-090559-4.png");
  // The link was not written through, because its target still does not exist.
  EXPECT_FALSE(fs::exists(dir / "missing"));
  // Seven entries: two files each for the plain stem, -2 and -4, plus the link.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 7);
}

TEST_F(ScreenshotTest, AFolderThatCannotBeWrittenGivesItsError) {
  const FileSystem files(dir / "not-there");
  const Screenshot shot = saveScreenshot(files, "lapidora-2027-01-31-090559", colours.data());
  // The folder does not exist, so saving fails with a nonzero error and no name.
  EXPECT_NE(shot.error, 0);
  EXPECT_TRUE(shot.name.empty());
}

}  // namespace
}  // namespace lap
