/*
 * Runs one move of each kind through execute on game 183 and checks both the Outcome returned and
 * the position left behind. After each refused lay, movesMade must be unchanged. The two
 * take-backs then undo the pass and the stone and restore the start's board and score. Ending
 * reports the start's final score and leaves the move number as it was.
 */
#include "game/move.h"

#include <gtest/gtest.h>

namespace lap {
namespace {

// Every move goes through execute: what it did comes back, and a move refused changes nothing.
TEST(Move, ExecutesEveryKindAndReportsWhatItDid) {
  const GamePosition start = numberedGame(183);
  const Square first = start.legalSquares().front();
  GamePosition position = start;

  const Outcome laid = execute(position, Move::lay(first));
  EXPECT_EQ(laid.kind, Outcome::Kind::Laid);
  EXPECT_EQ(laid.stone, start.currentStone());
  EXPECT_EQ(laid.laid.square, first);
  EXPECT_EQ(position.board().at(first.column, first.row), start.currentStone());
  const GamePosition afterLaying = position;

  const struct {
    const char* name;
    Square square;
    Refusal refusal;
  } refusals[] = {{"off the board", {12, 3}, Refusal::OffBoard},
                  {"a taken square", first, Refusal::Occupied},
                  {"no neighbour", {3, 3}, Refusal::NoNeighbour}};
  for (const auto& refused : refusals) {
    const Outcome outcome = execute(position, Move::lay(refused.square));
    EXPECT_EQ(outcome.kind, Outcome::Kind::Refused) << refused.name;
    EXPECT_EQ(outcome.refusal, refused.refusal) << refused.name;
    // Each refusal is checked against the position after the first lay, since that lay stays in
    // place.
    EXPECT_EQ(position.movesMade(), afterLaying.movesMade()) << refused.name;
  }

  const Outcome passed = execute(position, Move::pass());
  EXPECT_EQ(passed.kind, Outcome::Kind::Passed);
  EXPECT_EQ(position.moveNumber(), afterLaying.moveNumber() + 1);

  const Outcome passTakenBack = execute(position, Move::takeBack());
  EXPECT_EQ(passTakenBack.kind, Outcome::Kind::TakenBack);
  EXPECT_FALSE(passTakenBack.emptied);
  const Outcome stoneTakenBack = execute(position, Move::takeBack());
  // Taking back a pass empties no square, while taking back the stone reports the square it
  // cleared.
  EXPECT_EQ(stoneTakenBack.emptied, first);
  EXPECT_EQ(position.board(), start.board());
  EXPECT_EQ(position.score(), start.score());

  const Outcome ended = execute(position, Move::end());
  EXPECT_EQ(ended.kind, Outcome::Kind::Ended);
  EXPECT_EQ(ended.finalScore, start.finalScore());
  EXPECT_EQ(position.moveNumber(), start.moveNumber());
}

}  // namespace
}  // namespace lap
