#include "solver/solver.h"

#include <gtest/gtest.h>

#include <atomic>

#include "formats/saved_game_format.h"
#include "solver/solved_game.h"

namespace lap {
namespace {

// Replays moves through the game's rules; returns the final score, or -1 for an illegal move.
float replay(const GamePosition& position, const std::vector<Square>& moves, int& laid) {
  GamePosition played = position;
  if (played.replay(moves) != static_cast<int>(moves.size())) return -1;
  laid = played.stonesOnBoard();
  return played.finalScore();
}

TEST(Solver, EveryGameItFindsReplaysLegallyToItsScore) {
  for (float number : {1.f, 2.f, 183.f, 4711.f, 31999.f}) {
    const GamePosition position = numberedGame(number);
    const SolverResult result = solve(position, std::chrono::milliseconds(150));
    int laid = 0;
    EXPECT_EQ(replay(position, result.moves, laid), result.finalScore) << number;
    EXPECT_EQ(laid, result.stonesLaid) << number;
  }
}

TEST(Solver, BeatsTheGreedyPlayerOnTheDemoGame) {
  const GamePosition position = numberedGame(183);
  const SolverResult greedy = playGreedy(position);
  int laid = 0;
  EXPECT_EQ(replay(position, greedy.moves, laid), greedy.finalScore);
  const SolverResult searched = solve(position, std::chrono::milliseconds(300));
  EXPECT_TRUE(searched.complete());
  EXPECT_GT(searched.finalScore, greedy.finalScore);
}

TEST(Solver, APositionWithNoLegalSquareGivesAnHonestAnswer) {
  // Starting stones that every other stone of the deal matches in nothing, and one stone passed.
  Deal deal;
  for (int i = 1; i <= kStones; ++i) deal.at(i) = i < kFirstMove ? 11 : 22;
  GamePosition position = GamePosition::start(deal);
  position.pass();
  const SolverResult result = solve(position, std::chrono::milliseconds(50));
  EXPECT_TRUE(result.moves.empty());
  EXPECT_EQ(result.stonesLaid, 6);
  EXPECT_EQ(result.finalScore, 0);
  EXPECT_FALSE(result.complete());
}

TEST(Solver, StopsWhenAskedTo) {
  std::atomic<bool> stop{true};
  const GamePosition position = numberedGame(183);
  const SolverResult result = solve(position, std::chrono::hours(1), 2, &stop);
  int laid = 0;
  EXPECT_NE(replay(position, result.moves, laid), -1.0f);
}

TEST(Solver, WritesAGameTheLoadReads) {
  const GamePosition position = numberedGame(183);
  const SolverResult result = solve(position, std::chrono::milliseconds(100));
  const auto loaded = parseSavedGame(solvedGameFile(183, position, result));
  ASSERT_TRUE(loaded);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(loaded->replay[i], kStartingSquares[i - 1]);
  for (size_t k = 0; k < result.moves.size(); ++k) EXPECT_EQ(loaded->replay[7 + k], result.moves[k]);
  for (int i = 1; i <= kStones; ++i) EXPECT_EQ(loaded->deal[i], position.deal()[i]);
}

}  // namespace
}  // namespace lap
