#include "platform/disk/kept_game_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "game/position.h"

namespace lap {
namespace {

namespace fs = std::filesystem;

class KeptGameStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("lapidora-kept-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void put(const std::string& text) { std::ofstream(dir / KeptGameStore::kFileName, std::ios::binary) << text; }
  fs::path dir;
};

// Whether a game waits changes nothing in the folder: a damaged or ended file stays for the menu's
// look, which tells the player what became of it.
TEST_F(KeptGameStoreTest, WaitingOnlyLooks) {
  GamePosition position = numberedGame(183);
  position.lay(position.legalSquares().front());
  const std::string good = formatKeptGame(KeptGame{position, 183});
  const struct {
    const char* what;
    std::optional<std::string> file;
    bool waiting;
  } cases[] = {
      {"no file", std::nullopt, false},
      {"a game", good, true},
      {"a damaged file", good.substr(0, 100), false},
      {"an ended game", formatEndedGame({}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir / KeptGameStore::kFileName);
    if (c.file) put(*c.file);
    const FileSystem files(dir);
    EXPECT_EQ(KeptGameStore(files).waiting(), c.waiting);
    EXPECT_EQ(fs::exists(dir / KeptGameStore::kFileName), c.file.has_value());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), c.file ? 1 : 0);
  }
}

// A game another program plays is not waiting here; the one this program keeps is.
TEST_F(KeptGameStoreTest, AGamePlayedElsewhereIsNotWaiting) {
  GamePosition position = numberedGame(183);
  const FileSystem files(dir);
  KeptGameStore playing(files);
  ASSERT_EQ(playing.begin(KeptGame{position, 183}), 0);
  EXPECT_TRUE(playing.waiting());
  const FileSystem other(dir);
  EXPECT_FALSE(KeptGameStore(other).waiting());
  ASSERT_EQ(playing.leave(KeptGame{position, 183}), 0);
  EXPECT_TRUE(KeptGameStore(other).waiting());
}

}  // namespace
}  // namespace lap
