/*
 * Checks the kept-game file: a saved-game text followed by four more labelled lines (take-backs,
 * easy mode, timer state and the timer put aside), which parseKeptGame reads back into a full
 * position with its redo squares. The reader refuses any text whose score, move number,
 * take-backs, redo square, timer state, Game number or deal disagree with the moves, including any
 * single bit flipped in the deal or Game number. Ended games use a separate short text that
 * parseEndedGame reads and parseKeptGame refuses.
 */
#include "formats/kept_game.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "formats/lines.h"
#include "formats/saved_game_format.h"

namespace lap {
namespace {

// Game 183 played some way: twenty stones, each on its first legal square, two passed, the last
// two laid taken back (their squares stay in the placement list, as a take-back leaves them).
KeptGame playedGame() {
  GamePosition position = numberedGame(183);
  for (int i = kFirstMove; i < kFirstMove + 20; ++i) {
    const std::vector<Square> legal = position.legalSquares();
    // Moves 10 and 15 are passed; with kFirstMove at 7, twenty moves reach move 27, and the two
    // take-backs bring the next move back to 25.
    if (i == 10 || i == 15 || legal.empty()) position.pass();
    else position.lay(legal.front());
  }
  position.takeBack();
  position.takeBack();
  // The Game number is 183, the timer setting 30 and the timer standing -1234.5.
  KeptGame kept{position, 183, 30, -1234.5f};
  kept.easyMode = true;
  kept.timerState = TimeLimit::Off;
  kept.savedTimerSetting = 45;
  return kept;
}

TEST(KeptGame, ComesBackAsItStood) {
  const KeptGame kept = playedGame();
  const auto again = parseKeptGame(formatKeptGame(kept));
  ASSERT_TRUE(again);
  const GamePosition& a = kept.position;
  const GamePosition& b = again->position;
  EXPECT_EQ(b.board(), a.board());
  EXPECT_EQ(b.moveNumber(), a.moveNumber());
  EXPECT_EQ(b.score(), a.score());
  EXPECT_EQ(b.takeBacks(), 2);
  EXPECT_EQ(b.movesMade(), a.movesMade());
  // Redo lays the stones taken back where they were.
  ASSERT_TRUE(a.redoSquare());
  EXPECT_EQ(b.redoSquare(), a.redoSquare());
  EXPECT_EQ(b.placement(26), a.placement(26));
  GamePosition redone = b;
  EXPECT_TRUE(redone.lay(*redone.redoSquare()));
  // Redoing move 25 makes placement 26 the next square to redo.
  EXPECT_EQ(redone.redoSquare(), a.placement(26));
  EXPECT_EQ(again->gameNumber, 183);
  EXPECT_EQ(again->timerSetting, 30);
  EXPECT_EQ(again->timerStanding, -1234.5f);
  EXPECT_TRUE(again->easyMode);
  EXPECT_EQ(again->timerState, TimeLimit::Off);
  EXPECT_EQ(again->savedTimerSetting, 45);
  // 20 moves minus 2 passes minus 2 stones taken back leave 16 stones laid.
  EXPECT_EQ(stonesLaid(b), 16);
}

TEST(KeptGame, AFileKeptBeforeTheTurnsSwitchesWereKeptReadsWithThemAsTheyStart) {
  std::vector<std::string> lines = splitLines(formatKeptGame(playedGame()));
  // Keeping 224 lines drops the easy-mode, timer-state and put-aside lines, so they read as their
  // defaults.
  lines.resize(224);
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  const auto again = parseKeptGame(text);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->easyMode);
  EXPECT_EQ(again->timerState, TimeLimit::On);  // a limit of 30 minutes runs
  EXPECT_EQ(again->savedTimerSetting, 0);
}

TEST(KeptGame, IsASavedGameTheLoadReadsTooWithTheTakeBacksBelow) {
  const KeptGame kept = playedGame();
  const std::string text = formatKeptGame(kept);
  const std::vector<std::string> lines = splitLines(text);
  ASSERT_EQ(lines.size(), 227u);
  EXPECT_EQ(lines[222], " 25 =Move number next");
  EXPECT_EQ(lines[223], " 2 =Take-backs");
  EXPECT_EQ(lines[224], " 1 =Easy mode");
  EXPECT_EQ(lines[225], " 1 =Timer state");
  EXPECT_EQ(lines[226], " 45 =Timer put aside");
  // The squares of the stones taken back follow the moves, as in a saved game.
  const Square redo = kept.position.placement(25);
  EXPECT_NE(redo, (Square{0, 0}));
  EXPECT_EQ(lines[2 * 25 - 2], " " + std::to_string(redo.column) + " ");
  const auto loaded = parseSavedGame(text);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->replay[10], kPassedSquare);
  EXPECT_EQ(loaded->replay[25], redo);
}

TEST(KeptGame, ADamagedFileIsNoGame) {
  const std::string good = formatKeptGame(playedGame());
  std::vector<std::string> lines = splitLines(good);
  auto joined = [](const std::vector<std::string>& all) {
    std::string text;
    for (const std::string& line : all) text += line + "\r\n";
    return text;
  };
  const struct {
    const char* name;
    std::vector<std::pair<size_t, const char*>> lines;
  } damages[] = {
      {"stone 8 on a starting stone's square", {{2 * 8 - 2, " 11 "}, {2 * 8 - 1, " 0 "}}},
      {"a score that is not the moves'", {{144, " 99999 =Score"}}},
      {"a next move past the end", {{222, " 80 =Move number next"}}},
      {"a negative number of take-backs", {{223, "-1 =Take-backs"}}},
      {"a stone to redo off the board", {{2 * 25 - 2, " 12 "}}},
      {"a timer state that is none", {{225, " 5 =Timer state"}}},
      {"another Game number", {{217, " 18 =Game number"}}},
      {"a Game number past the largest single", {{217, " 1E+39 =Game number"}}},
      {"a huge Game number", {{217, " 1E+38 =Game number"}}},
      {"a Game number of 23 digits", {{217, " 99999999999999999999999 =Game number"}}},
      {"a Game number with a fraction", {{217, " 183.5 =Game number"}}},
      {"a stone the deal has a third time", {{145, " 34 "}}},
      {"two stones of the deal exchanged", {{204, " 25 "}, {205, " 15 "}}},
      {"a Game number without its blank", {{217, "183 =Game number"}}},
      {"a stone written otherwise", {{150, " 13.0 "}}},
  };
  for (const auto& damage : damages) {
    std::vector<std::string> damaged = lines;
    for (const auto& [line, value] : damage.lines) damaged[line] = value;
    EXPECT_FALSE(parseKeptGame(joined(damaged))) << damage.name;
  }
  // Keeping only 223 lines drops the take-back line as well, and that is refused.
  lines.resize(223);
  EXPECT_FALSE(parseKeptGame(joined(lines))) << "no take-back line";
}

TEST(KeptGame, AFlippedBitInTheDealOrTheGameNumberIsNeverAnotherGame) {
  const std::string good = formatKeptGame(playedGame());
  const std::vector<std::string> lines = splitLines(good);
  // Lines 146-218: the 72 stones of the deal and the Game number.
  size_t first = 0;
  // The 2 added per line counts the CR LF ending.
  for (size_t line = 0; line < 145; ++line) first += lines[line].size() + 2;
  size_t last = first;
  for (size_t line = 145; line < 218; ++line) last += lines[line].size() + 2;
  std::vector<std::string> read;
  for (size_t at = first; at < last; ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string damaged = good;
      damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
      // A flipped line end only moves where a line ends; every other flip is refused.
      if (damaged[at] == '\r' || damaged[at] == '\n' || good[at] == '\r' || good[at] == '\n') continue;
      if (parseKeptGame(damaged)) read.push_back("byte " + std::to_string(at) + ", bit " + std::to_string(bit));
    }
  }
  EXPECT_TRUE(read.empty()) << read.size() << " flipped files read as games, the first at " << read.front();
}

TEST(KeptGame, AGameWithoutANumberOrWithANegativeOneHoldsItsOwnStones) {
  // A loaded game's stones come from its file, and a negative number deals from the generator as
  // it stood: neither can be dealt again to be compared.
  KeptGame kept = playedGame();
  // Game numbers 0 and -5 are still accepted, because the deal is not checked against a fresh deal
  // for them.
  for (const float number : {0.0f, -5.0f}) {
    kept.gameNumber = number;
    EXPECT_TRUE(parseKeptGame(formatKeptGame(kept))) << number;
  }
}

TEST(KeptGame, AnEndedGameHoldsItsScoreUntilItIsRanked) {
  const std::string entry = "ANN           01-01-2027     0          0         183               17602";
  // An EndedGame holds an entry to rank and, optionally, how many equal entries came before it;
  // the first case is empty.
  const EndedGame cases[] = {{}, {entry, std::nullopt}, {entry, 0}, {entry, 3}};
  for (const EndedGame& ended : cases) {
    const std::string text = formatEndedGame(ended);
    EXPECT_TRUE(isEndedGameText(text));
    EXPECT_FALSE(parseKeptGame(text));
    EXPECT_EQ(parseEndedGame(text), ended) << text;
  }
  EXPECT_EQ(formatEndedGame({entry, 2}), "This game has ended.\r\nScore to rank: " + entry + "\r\n 2 =Same entries before\r\n");
  // An old file, written when an ended game's file could not be removed, has nothing to rank.
  EXPECT_EQ(parseEndedGame("This game has ended.\r\n"), EndedGame{});
  const char* damaged[] = {
      "This game has ended.\r\nScore to rank: ANN\r\n",
      "This game has ended.\r\nA score: ANN           01-01-2027     0          0         183               17602\r\n",
      "This game has ended.\r\nScore to rank: ANN           01-01-2027     0          0         183               "
      "17602\r\n-1 =Same entries before\r\n",
      "This game has ended.\r\nScore to rank: ANN           01-01-2027     0          0         183               "
      "17602\r\n 1 =Same entries before\r\nmore\r\n",
  };
  // A bad entry, a wrong label, a negative count or an extra line is refused.
  for (const char* text : damaged) EXPECT_FALSE(parseEndedGame(text)) << text;
  EXPECT_FALSE(parseEndedGame(formatKeptGame(playedGame())));
}

}  // namespace
}  // namespace lap
