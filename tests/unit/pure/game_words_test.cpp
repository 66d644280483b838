/*
 * Checks the words given for a stone, for a square of game 183, and for what each move did, mostly
 * with the default colours. squareWords and outcomeWords read a GamePosition; the move test runs
 * execute first, so each sentence describes the position after the move, including the stone to
 * lay next. Rows and columns in the words count from 1.
 */
#include "formats/game_words.h"

#include <gtest/gtest.h>

namespace lap {
namespace {

// Game 183: plain diamond (row 1, column 1), triangle with a centre box (1, 12), green upright
// rectangle (8, 1), square with a vertical bar (8, 12), cross with a horizontal bar (4, 6), white
// ellipse (5, 7); the ellipse with a centre box is the first stone to lay.
const StoneColours kDefault{};

TEST(GameWords, NameEachStoneByItsSymbolAndPattern) {
  const struct {
    StoneCode stone;
    StoneColours colours;
    // The colours change only the colour word: code 22 reads "green" by default but "striped"
    // under {15, 2, true}; code 0 is "no stone".
    const char* words;
  } cases[] = {{11, kDefault, "white square"},
               {22, kDefault, "green upright rectangle"},
               {22, {15, 2, true}, "striped upright rectangle"},
               {12, {14, 2, false}, "yellow upright rectangle"},
               {33, kDefault, "ellipse with a centre box"},
               {44, kDefault, "triangle with a horizontal bar"},
               {55, kDefault, "diamond with a vertical bar"},
               {66, kDefault, "plain cross"},
               {0, kDefault, "no stone"}};
  for (const auto& c : cases) EXPECT_EQ(stoneWords(c.stone, c.colours), c.words) << c.stone;
}

TEST(GameWords, TellWhatLiesOnASquareOrWhatTheStoneWouldDoThere) {
  const GamePosition game = numberedGame(183);
  const struct {
    Square square;
    const char* words;
  } cases[] = {{{0, 0}, "row 1, column 1, edge: plain diamond"},
               {{6, 4}, "row 5, column 7: white ellipse"},
               {{7, 4}, "row 5, column 8: empty, the stone fits here, 1 side matches"},
               {{4, 3}, "row 4, column 5: empty, the stone does not fit here"},
               {{3, 3}, "row 4, column 4: empty"},
               {{1, 0}, "row 1, column 2, edge: empty, the stone does not fit here"}};
  // A Square is {column, row}, so {6, 4} reads as row 5, column 7; row 1 squares add ", edge", and
  // an empty square with no neighbour gets no fit words.
  for (const auto& c : cases) EXPECT_EQ(squareWords(game, c.square, kDefault), c.words);
}

TEST(GameWords, SayWhatEachMoveDidAndTheStoneToLayNext) {
  const GamePosition start = numberedGame(183);
  GamePosition game = start;
  const auto played = [&game](const Move& move) {
    const Outcome outcome = execute(game, move);
    return outcomeWords(move, outcome, game, kDefault);
  };
  // A refused lay leaves the position unchanged, so each later lay still offers the ellipse with a
  // centre box.
  EXPECT_EQ(played(Move::lay({1, 1})), "Refused: no stone beside row 2, column 2.");
  EXPECT_EQ(played(Move::lay({4, 3})), "Refused: the ellipse with a centre box does not match beside row 4, column 5.");
  EXPECT_EQ(played(Move::lay({0, 0})), "Refused: row 1, column 1, edge holds a stone.");
  EXPECT_EQ(played(Move::lay({12, 3})), "Not a square of the board.");
  EXPECT_EQ(played(Move::lay({7, 4})),
            "Ellipse with a centre box laid at row 5, column 8: 1 side matches, 1 point. Next: white diamond.");
  EXPECT_EQ(played(Move::pass()), "Passed the white diamond. Next: green cross.");
  // Taking back the pass makes the white diamond current again, and the next take-back removes the
  // laid ellipse.
  EXPECT_EQ(played(Move::takeBack()), "Took back the pass of the white diamond. Next: white diamond.");
  EXPECT_EQ(played(Move::takeBack()),
            "Took back the ellipse with a centre box from row 5, column 8. Next: ellipse with a centre box.");

  // Building an Outcome by hand tests words for results not reachable from the start, such as a
  // four-side Zavevo worth 100 points.
  const auto laidOutcome = [](StoneCode stone, LaidStone laid) {
    Outcome outcome;
    outcome.kind = Outcome::Kind::Laid;
    outcome.stone = stone;
    outcome.laid = laid;
    return outcome;
  };
  const Outcome zavevo = laidOutcome(11, {{3, 3}, MatchKind::Zavevo, true, 100});
  EXPECT_EQ(outcomeWords(Move::lay({3, 3}), zavevo, start, kDefault),
            "Zavevo! White square laid at row 4, column 4: 4 sides match, 100 points. Next: ellipse with a centre box.");
  const Outcome onEdge = laidOutcome(22, {{0, 1}, MatchKind::OneWay, false, 0});
  GamePosition allDown = start;
  while (allDown.hasCurrentStone()) allDown.pass();
  EXPECT_EQ(outcomeWords(Move::lay({0, 1}), onEdge, allDown, kDefault),
            "Green upright rectangle laid at row 2, column 1, edge: 1 side matches, no points. No stones left: ENTER or F10 "
            "ends the game.");
  Outcome ended;
  ended.kind = Outcome::Kind::Ended;
  ended.finalScore = 1234.5f;
  EXPECT_EQ(outcomeWords(Move::end(), ended, allDown, kDefault), "The game ends: final score 1234.5.");
}

}  // namespace
}  // namespace lap
