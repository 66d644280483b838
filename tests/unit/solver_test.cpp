/*
 * Checks the solver against the game's own rules. A local replay lays each returned move through
 * the placement and scoring functions, and it must arrive at the solver's final score and stones
 * laid. The tests cover several deals, a search that must beat greedy play, a position with no
 * legal square, an early stop and the saved game the solver writes.
 */
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <atomic>

#include "files/saved_game_format.h"
#include "solver/solve_command.h"

namespace lap {
namespace {

// Replays moves through the game's rules; returns the final score, or -1 for an illegal move.
float replay(const Position& position, const std::vector<Square>& moves, int& laid) {
  // Works on copies, so the position stays unchanged; move is the deal index of the next stone to
  // lay.
  Board board = position.board;
  ScoreState score = position.score;
  int move = position.moveNumber;
  for (const Square& s : moves) {
    // A square off the board or already holding a stone is illegal; a nonzero board value means
    // occupied.
    if (!isOnBoard(s.column, s.row) || board.at(s.column, s.row) != 0) return -1;
    const MatchKind kind = decidePlacement(countNeighbours(board, position.deal[move], s.column, s.row));
    if (kind == MatchKind::None) return -1;
    // Only a match on an inner square adds to the score, but the stone is laid either way.
    if (isInnerSquare(s.column, s.row)) scoreMatch(score, kind);
    board.set(s.column, s.row, position.deal[move]);
    ++move;
  }
  // moveNumber counts the next stone, so stones laid is one less: the no-legal-square test starts
  // at 71 with no moves, giving 70.
  laid = move - 1;
  return finalScoreOf(score, move);
}

TEST(Solver, EveryGameItFindsReplaysLegallyToItsScore) {
  for (float number : {1.f, 2.f, 183.f, 4711.f, 31999.f}) {
    const Position position = startingPosition(number);
    const SolverResult result = solve(position, std::chrono::milliseconds(150));
    int laid = 0;
    EXPECT_EQ(replay(position, result.moves, laid), result.finalScore) << number;
    EXPECT_EQ(laid, result.stonesLaid) << number;
  }
}

TEST(Solver, BeatsTheGreedyPlayerOnTheDemoGame) {
  const Position position = startingPosition(183);
  const SolverResult greedy = playGreedy(position);
  int laid = 0;
  EXPECT_EQ(replay(position, greedy.moves, laid), greedy.finalScore);
  const SolverResult searched = solve(position, std::chrono::milliseconds(300));
  EXPECT_TRUE(searched.complete());
  EXPECT_GT(searched.finalScore, greedy.finalScore);
}

TEST(Solver, APositionWithNoLegalSquareGivesAnHonestAnswer) {
  Position position;
  for (int i = 1; i <= kStones; ++i) position.deal.at(i) = 11;
  position.board.set(0, 0, 22);  // stone 11 matches nothing of 22
  position.moveNumber = 71;
  position.score.score = 40;
  const SolverResult result = solve(position, std::chrono::milliseconds(50));
  EXPECT_TRUE(result.moves.empty());
  EXPECT_EQ(result.stonesLaid, 70);
  EXPECT_EQ(result.finalScore, 140);  // two stones not laid: 100 more
  EXPECT_FALSE(result.complete());
}

// The stop flag is set before the call, so it, not the hour, ends the search; whatever moves come
// back must still be legal.
TEST(Solver, StopsWhenAskedTo) {
  std::atomic<bool> stop{true};
  const Position position = startingPosition(183);
  const SolverResult result = solve(position, std::chrono::hours(1), 2, &stop);
  int laid = 0;
  EXPECT_NE(replay(position, result.moves, laid), -1.0f);
}

TEST(Solver, WritesAGameTheLoadReads) {
  const Position position = startingPosition(183);
  const SolverResult result = solve(position, std::chrono::milliseconds(100));
  const auto loaded = parseSavedGame(solvedGameFile(183, position, result));
  ASSERT_TRUE(loaded);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(loaded->replay[i], kStartingSquares[i - 1]);
  for (size_t k = 0; k < result.moves.size(); ++k) EXPECT_EQ(loaded->replay[7 + k], result.moves[k]);
  for (int i = 1; i <= kStones; ++i) EXPECT_EQ(loaded->deal[i], position.deal[i]);
}

}  // namespace
}  // namespace lap
