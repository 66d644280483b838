#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "formats/demo_record.h"
#include "formats/lines.h"
#include "formats/number_text.h"
#include "formats/saved_game_format.h"
#include "formats/score_file.h"
#include "formats/setup_format.h"

namespace lap {
namespace {

TEST(SavedGameFormat, WritesTheLabelledLines) {
  SavedGame game;
  // Placements 1 to 6 are the starting stones, so only moves 7 onward come from play.
  for (int i = 1; i <= 6; ++i) game.placements[i] = kStartingSquares[i - 1];
  for (int i = 1; i <= kStones; ++i) game.deal[i] = 11 + i % 6;
  game.gameNumber = 183;
  game.timerStanding = 767.6992f;
  game.bonus = 1024;
  game.score = 17602;
  game.moveNumberNext = 73;
  const std::vector<std::string> lines = splitLines(formatSavedGame(game));
  // 72 placements of two lines each make 144 lines; the score, 72 deal codes and six labelled
  // lines bring the total to 223.
  ASSERT_EQ(lines.size(), 223u);
  EXPECT_EQ(lines[0], " 0 ");
  EXPECT_EQ(lines[2], " 11 ");
  EXPECT_EQ(lines[11], " 4 ");
  EXPECT_EQ(lines[12], " 0 ");
  EXPECT_EQ(lines[144], " 17602 =Score");
  EXPECT_EQ(lines[217], " 183 =Game number");
  // Fields the test never set, such as the timer setting and bonus earned, are still written, as
  // 0.
  EXPECT_EQ(lines[218], " 0 =Timer setting");
  EXPECT_EQ(lines[219], " 767.6992 =Timer standing");
  EXPECT_EQ(lines[220], " 1024 =Bonus setting");
  EXPECT_EQ(lines[221], " 0 =Bonus earned");
  EXPECT_EQ(lines[222], " 73 =Move number next");
  // Each line ends in CR LF.
  EXPECT_EQ(formatSavedGame(game).substr(0, 5), " 0 \r\n");
}

TEST(SavedGameFormat, ReadsOnlyLines1To217) {
  const auto demo = parseSavedGame(demoRecord());
  ASSERT_TRUE(demo);
  EXPECT_EQ(demo->replay[7], (Square{7, 4}));
  EXPECT_EQ(demo->replay[72], (Square{4, 5}));
  EXPECT_EQ(demo->deal[1], 65);
  EXPECT_EQ(demo->deal[72], 42);
  const std::vector<std::string> lines = splitLines(demoRecord());
  std::string first217;
  // These lines are joined with LF alone, so the reader must accept bare LF endings as well.
  for (size_t i = 0; i < 217; ++i) first217 += lines[i] + "\n";
  const auto shortened = parseSavedGame(first217);
  ASSERT_TRUE(shortened);
  EXPECT_EQ(shortened->deal, demo->deal);
  EXPECT_EQ(shortened->replay, demo->replay);
  // Dropping the last six characters cuts away the final deal line, so fewer than 217 full lines
  // is refused.
  EXPECT_FALSE(parseSavedGame(first217.substr(0, first217.size() - 6)));
}

TEST(SavedGameFormat, AZeroSquareWithRecordedMovesAfterItIsAPass) {
  SavedGame game;
  for (int i = 1; i <= 6; ++i) game.placements[i] = kStartingSquares[i - 1];
  game.placements[7] = {7, 4};
  game.placements[9] = {5, 2};
  game.placements[10] = {0, 0};
  game.placements[12] = {3, 3};
  // Placements 8 and 11 are unset and placement 10 is explicitly zero, but all lie before the
  // recorded placement 12.
  const auto loaded = parseSavedGame(formatSavedGame(game));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->replay[7], (Square{7, 4}));
  EXPECT_EQ(loaded->replay[8], kPassedSquare);
  EXPECT_EQ(loaded->replay[10], kPassedSquare);
  EXPECT_EQ(loaded->replay[11], kPassedSquare);
  EXPECT_EQ(loaded->replay[12], (Square{3, 3}));
  // After the last recorded stone nothing is recorded: the replay ends there.
  EXPECT_EQ(loaded->replay[13], (Square{0, 0}));
  EXPECT_EQ(loaded->replay[72], (Square{0, 0}));
  // The starting stones are never passes, whatever a damaged file holds for them.
  EXPECT_EQ(loaded->replay[1], (Square{0, 0}));
}

TEST(SavedGameFormat, ANameStaysAFileOfThePlayFolder) {
  // Dots inside a name are allowed; a leading dot, either slash or an empty name is refused.
  for (const char* name : {"mine", "a.b", "MY GAME", "x..y", "12345678"}) EXPECT_TRUE(isSavedGameName(name)) << name;
  for (const char* name : {"", ".", "..", ".hid", "../up", "/top", "a/b", "a\\b", "..lpd"})
    EXPECT_FALSE(isSavedGameName(name)) << name;
}

TEST(SavedGameFormat, DamagedValuesAreSafe) {
  std::string text;
  const char* squares[] = {" 3.5 ", "-2", "1E+30", "abc", "99", " 4 ", "", " 7 "};
  // The eight values cycle in column-row pairs: placement 1 reads "3.5" and "-2", placement 2
  // reads "1E+30" and "abc", placement 3 reads "99" and "4", and placement 4 reads an empty line
  // and "7".
  for (int i = 0; i < 144; ++i) text += std::string(squares[i % 8]) + "\r\n";
  // An unreadable score line does not stop the parse.
  text += "x\r\n";
  const char* codes[] = {"23", "1E+30", "-7", "12.6", "hello", "0"};
  // Codes cycle through six values, so deal 1 to 6 each get one of them.
  for (int i = 0; i < 72; ++i) text += std::string(codes[i % 6]) + "\r\n";
  const auto game = parseSavedGame(text);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->replay[1], (Square{-1, -1}));   // 3.5 is no square
  EXPECT_EQ(game->replay[2], (Square{-1, -1}));   // 1E+30, abc
  EXPECT_EQ(game->replay[3], (Square{99, 4}));    // whole, but off the board
  // An empty line reads as 0.
  EXPECT_EQ(game->replay[4], (Square{0, 7}));
  EXPECT_EQ(game->deal[1], 23);
  // Deal codes are treated unlike squares: a huge code is capped at 1000000000, 12.6 is rounded to
  // 13, and text reads as 0.
  EXPECT_EQ(game->deal[2], 1000000000);
  EXPECT_EQ(game->deal[3], -7);
  EXPECT_EQ(game->deal[4], 13);
  EXPECT_EQ(game->deal[5], 0);
}

TEST(SetupFormat, NineteenLinesThatReadBack) {
  SetupValues values;
  values.numbers = {0, 4, 0, 0, 0, 1, -1, -1, 0, -1, -1, -1, 0, -1, 9, 1, 0, 120, 10, -1};
  values.tune = "o2l64c";
  const std::string text = formatSetupFile(values);
  const std::vector<std::string> lines = splitLines(text);
  ASSERT_EQ(lines.size(), 19u);
  // A number that is not negative gets a blank on both sides, while -1 on the last line has no
  // leading blank.
  EXPECT_EQ(lines[0], " 4 ");
  EXPECT_EQ(lines[1], " 0 ");
  EXPECT_EQ(lines[4], " 1 ");
  EXPECT_EQ(lines[14], " 1 ");
  EXPECT_EQ(lines[15], "o2l64c");
  EXPECT_EQ(lines[18], "-1 ");
  SetupValues back;
  // The return value is the count of lines read.
  EXPECT_EQ(parseSetupFile(text, back), 19);
  EXPECT_EQ(back, values);
}

TEST(SetupFormat, EmptyTunesCommasAndShortFiles) {
  SetupValues values;
  values.tune = "";
  SetupValues back;
  back.tune = "x";
  // An empty tune line reads back as empty and replaces the "x" already held.
  EXPECT_EQ(parseSetupFile(formatSetupFile(values), back), 19);
  EXPECT_EQ(back.tune, "");
  SetupValues commas;
  // Commas separate numbers just as line ends do, so four numbers are read; numbers[5] keeps its
  // prior 0.
  EXPECT_EQ(parseSetupFile("1,2, 3\r\n4", commas), 4);
  EXPECT_EQ(commas.numbers[3], 3);
  EXPECT_EQ(commas.numbers[4], 4);
  EXPECT_EQ(commas.numbers[5], 0);
  SetupValues none;
  EXPECT_EQ(parseSetupFile("", none), 0);
}

TEST(SetupFormat, EveryNumberIsReadIntoTheRangeOfItsLine) {
  const struct {
    int line;
    double read;
    double taken;
  } cases[] = {
      {1, 16, 15},           {2, -3, 0},            {3, 7.9, 7},           {4, 1e39, 15},
      {5, 1, 1},             {6, 2000000000, 1},    {7, 0.5, 1},           {9, 0, -1},
      {10, -5, -1},          {11, 1e39, 1},         {13, -1, -1},          {15, -1e39, -1},
      {8, 8.5, 8.5},         {8, 1e39, FLT_MAX},    {8, -1e39, -FLT_MAX},  {12, 2, 1},
      {12, 0, 0},            {12, -1, 0},           {14, 9, 9},            {14, 1e39, INT_MAX},
      {14, -1e39, INT_MIN},  {17, 330, 330},        {17, 5000, 980},       {17, -1, 0},
      {18, 12.5, 12.5},      {18, 1e23, 999},       {18, -4, 0},           {19, 7, 1},
      {19, -7, -1},          {19, 0, 0},            {1, HUGE_VAL, 15},     {18, -HUGE_VAL, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(setupNumberInRange(c.line, c.read), c.taken) << c.line << ": " << c.read;
  // The reader takes each number into its line's range.
  std::string text;
  // Every number line holds 1E39 and the tune line holds a tune, so each line shows its upper
  // clamp.
  for (int line = 1; line <= kSetupLines; ++line) text += line == kSetupTuneLine ? "o3c\r\n" : "1E39\r\n";
  SetupValues values;
  ASSERT_EQ(parseSetupFile(text, values), kSetupLines);
  for (int line = 1; line <= kSetupLines; ++line) {
    if (line != kSetupTuneLine) {
      EXPECT_EQ(values.numbers[line], setupNumberInRange(line, 1e39)) << line;
    }
  }
}

TEST(SetupFormat, KeysThatNameAFile) {
  // A lowercase letter maps to the same file as its uppercase form.
  EXPECT_EQ(setupFileName('B'), "settings.lpB");
  EXPECT_EQ(setupFileName('b'), "settings.lpB");
  EXPECT_EQ(setupFileName('3'), "settings.lp3");
  // Control bytes, a blank, path characters and a byte above 127 give no file name.
  for (char key : {'\r', '\x1b', ' ', '/', '.', '\\', '\0', '\x01', '\xE9'})
    EXPECT_FALSE(setupFileName(key)) << static_cast<int>(key);
}

TEST(ScoreFile, EntryColumns) {
  const std::string line = formatScoreEntry("ANN", "01-01-2027", 3, 0, 183, 17602);
  // The name and date are padded to fixed columns; each number has a leading blank, and the score
  // is right-aligned so that it ends at column 71.
  EXPECT_EQ(line, "ANN           01-01-2027     3          0         183             17602");
  EXPECT_EQ(line.size(), 71u);
  EXPECT_EQ(line.substr(28, 3), " 3 ");
  EXPECT_EQ(line.substr(39, 3), " 0 ");
  EXPECT_EQ(line.substr(49, 5), " 183 ");
  EXPECT_EQ(line.substr(64), "  17602");
}

TEST(ScoreFile, AGameNumberTooLongForItsFieldIsWrittenInExponentForm) {
  const struct {
    float gameNumber;
    // The game number field is 15 characters long: a sign place, up to 13 digits and a trailing
    // blank.
    const char* field;  // from column 50 to the score
  } cases[] = {
      {16777218, " 16777218      "},
      {1e12f, " 999999995904  "},
      {1e13f, " 9999999827968 "},   // the longest that fits the field whole
      {1e14f, " 1E+14         "},   // one place more: exponent form
      {9.9e14f, " 9.9E+14       "},
      {1e30f, " 1E+30         "},
      {-3.4e38f, "-3.4E+38       "},
  };
  for (const auto& c : cases) {
    const std::string line = formatScoreEntry("ANN", "01-01-2027", 3, 0, c.gameNumber, 17602);
    EXPECT_EQ(line.size(), 71u) << c.gameNumber;
    EXPECT_EQ(line.substr(49, 15), c.field) << c.gameNumber;
    EXPECT_EQ(static_cast<float>(readNumber(line.substr(49))), c.gameNumber) << c.gameNumber;
    EXPECT_EQ(scoreValue(line), 17602) << c.gameNumber;
  }
}

TEST(ScoreFile, LongScoresKeepTheirSizeAndRank) {
  const std::string big = formatScoreEntry("BIG", "01-01-2027", 20, 0, 5, 250000000);
  EXPECT_EQ(big.size(), 71u);
  // A nine-digit score takes up the two blanks ahead of the seven-character score column, so the
  // line stays 71 characters long and scoreValue still reads the whole score.
  EXPECT_EQ(big.substr(62), "250000000");
  EXPECT_EQ(scoreValue(big), 250000000);
  const std::string smaller = formatScoreEntry("SMALL", "01-01-2027", 2, 0, 5, 9999999);
  const MergedScores merged = mergeScore({kScoreHeader, kScoreDashes, smaller}, big, 250000000);
  EXPECT_EQ(merged.rank, 1);
  const MergedScores again = mergeScore(merged.lines, smaller, 9999999);
  EXPECT_EQ(again.rank, 2);
}

TEST(ScoreFile, MergeRanksEqualScoresAboveOlderOnes) {
  auto entry = [](const char* name, float score) { return formatScoreEntry(name, "01-01-2027", 0, 0, 1, score); };
  std::vector<std::string> file = {kScoreHeader, kScoreDashes, entry("A", 500), entry("B", 300)};
  const MergedScores merged = mergeScore(file, entry("C", 300), 300);
  // C's 300 ties with B's 300 and goes above it, after A's 500.
  EXPECT_EQ(merged.rank, 2);
  EXPECT_EQ(merged.ranked, 2);
  EXPECT_EQ(merged.lines[3].substr(0, 1), "C");
  const MergedScores last = mergeScore(merged.lines, entry("D", 10), 10);
  EXPECT_EQ(last.rank, 4);
  EXPECT_EQ(last.lines.back().substr(0, 1), "D");
  const MergedScores zero = mergeScore(last.lines, entry("Z", 0), 0);
  // A score of 0 goes to the bottom, at rank 5 behind A, C, B and D.
  EXPECT_EQ(zero.rank, 5);
  const MergedScores afterZero = mergeScore(zero.lines, entry("E", 1), 1);
  EXPECT_EQ(afterZero.ranked, 4);  // the entry of 0 is not ranked
}

TEST(ScoreFile, HandEditedLinesAreKeptAndNeverCrash) {
  const std::vector<std::string> file = {"", "x", "short", "letters in the score column ABCDEFG",
                                         "NAME          01-01-2027     1          0          2                0",
                                         "OK            01-01-2027     1          0          2              250"};
  const MergedScores merged = mergeScore(file, "NEW", 100);
  EXPECT_EQ(merged.lines.size(), file.size() + 1);
  // The blank, short and lettered lines are kept as they are; the NAME line holds 0, so only OK's
  // 250 ranks above the new 100, which gives rank 2.
  EXPECT_EQ(merged.ranked, 1);
  EXPECT_EQ(merged.rank, 2);
  EXPECT_EQ(scoreValue(""), 0);
  EXPECT_EQ(scoreValue("12"), 12);
}

TEST(ScoreFile, OnlyAScoreFileReadsAsOne) {
  // A score file starts with the header and then the dash line, in that order.
  const std::string header = std::string(kScoreHeader) + "\r\n" + kScoreDashes + "\r\n";
  const std::string entry = formatScoreEntry("ANN", "01-01-2027", 3, 0, 183, 17602);
  const struct {
    std::string text;
    std::optional<size_t> entries;
  } cases[] = {
      {"junk", std::nullopt},
      {"", std::nullopt},
      {header, 0},
      {header + entry + "\r\n", 1},
      {header + entry + "\r\n\r\n" + entry + "\r\n", 2},
      {header + "ANN and a note\r\n", std::nullopt},
      {header + entry.substr(0, 70) + "\r\n", std::nullopt},
      {header + "ANN           01/01/2027     3          0         183             17602\r\n", std::nullopt},
      {std::string(kScoreDashes) + "\r\n" + kScoreHeader + "\r\n", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto entries = scoreEntries(c.text);
    ASSERT_EQ(entries.has_value(), c.entries.has_value()) << c.text;
    if (entries) {
      EXPECT_EQ(entries->size(), *c.entries) << c.text;
    }
  }
}

TEST(ScoreFile, JoinedEntriesTakeTheirRanksOnce) {
  auto entry = [](const char* name, float score) { return formatScoreEntry(name, "01-01-2027", 0, 0, 1, score); };
  const std::vector<std::string> stored = {kScoreHeader, kScoreDashes, entry("A", 500), entry("B", 300)};
  const JoinedScores joined = joinScores(stored, {entry("C", 400), entry("D", 300), entry("A", 500)});
  // A (500) is already stored, so only C and D are added; D's 300 goes above the stored B's 300.
  EXPECT_EQ(joined.added, 2);
  const std::vector<std::string> expected = {kScoreHeader, kScoreDashes, entry("A", 500), entry("C", 400),
                                             entry("D", 300), entry("B", 300)};
  EXPECT_EQ(joined.lines, expected);
  const JoinedScores again = joinScores(joined.lines, {entry("C", 400), entry("D", 300)});
  // Joining entries that are already present changes nothing.
  EXPECT_EQ(again.added, 0);
  EXPECT_EQ(again.lines, expected);
  const JoinedScores fresh = joinScores({}, {entry("E", 10), entry("F", 20)});
  // An empty store gains the header and dash line, and its entries are placed highest first.
  EXPECT_EQ(fresh.lines, (std::vector<std::string>{kScoreHeader, kScoreDashes, entry("F", 20), entry("E", 10)}));
}

}  // namespace
}  // namespace lap
