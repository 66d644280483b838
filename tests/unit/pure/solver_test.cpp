#include "solver/solver.h"

#include <gtest/gtest.h>

#include <atomic>

#include "formats/saved_game_format.h"
#include "solver/hint.h"
#include "solver/solved_game.h"
#include "solver/zavevo_bound.h"

namespace lap {
namespace {

SolveOptions positions(uint64_t count, int threads = 2) {
  SolveOptions options;
  options.positions = count;
  options.threads = threads;
  return options;
}

// Plays the moves through the game's own rules, laying or passing each stone.
GamePosition played(const GamePosition& position, const std::vector<Square>& moves) {
  GamePosition game = position;
  for (const Square& move : moves) {
    if (move == kPassedSquare) game.pass();
    else EXPECT_TRUE(game.lay(move)) << "refused: " << move.column << "," << move.row;
  }
  return game;
}

TEST(Solver, EveryGameItFindsReplaysByTheRulesToItsScore) {
  for (float number : {1.f, 183.f, 4711.f, 31999.f}) {
    const GamePosition position = numberedGame(number);
    const SolverResult result = solve(position, positions(150000));
    ASSERT_EQ(result.moves.size(), static_cast<size_t>(kStones - kFirstMove + 1)) << number;
    const GamePosition game = played(position, result.moves);
    EXPECT_FALSE(game.hasCurrentStone()) << number;
    EXPECT_EQ(game.finalScore(), result.finalScore) << number;
    EXPECT_EQ(game.score(), result.score) << number;
    EXPECT_EQ(game.stonesOnBoard(), result.stonesLaid) << number;
    EXPECT_LE(result.score.matchCounters[3], zavevoBound(position.deal())) << number;
  }
}

TEST(Solver, TheSameNumberOfPositionsGivesTheSameGame) {
  const GamePosition position = numberedGame(183);
  for (int threads : {1, 2}) {
    const SolverResult first = solve(position, positions(120000, threads));
    const SolverResult second = solve(position, positions(120000, threads));
    EXPECT_EQ(first.moves, second.moves) << threads;
    EXPECT_EQ(first.finalScore, second.finalScore) << threads;
  }
}

TEST(Solver, BeatsTheGreedyPlayerOnTheDemoGame) {
  const GamePosition position = numberedGame(183);
  const SolverResult greedy = playGreedy(position);
  EXPECT_EQ(played(position, greedy.moves).finalScore(), greedy.finalScore);
  const SolverResult searched = solve(position, positions(100000));
  EXPECT_GT(searched.finalScore, 2 * greedy.finalScore);
}

TEST(Solver, PassesEveryStoneThatFitsNowhere) {
  // Starting stones that every other stone of the deal matches in nothing, and one stone passed.
  Deal deal;
  for (int i = 1; i <= kStones; ++i) deal.at(i) = i < kFirstMove ? 11 : 22;
  GamePosition position = GamePosition::start(deal);
  position.pass();
  const SolverResult result = solve(position, positions(5000));
  EXPECT_EQ(result.moves, std::vector<Square>(kStones - kFirstMove, kPassedSquare));
  EXPECT_EQ(result.stonesLaid, 6);
  EXPECT_EQ(result.finalScore, 0);
  EXPECT_FALSE(result.complete());
}

TEST(Solver, StopsWhenAskedTo) {
  std::atomic<bool> stop{true};
  SolveOptions options;
  options.cpuTime = std::chrono::hours(1);
  options.stop = &stop;
  const GamePosition position = numberedGame(183);
  const SolverResult result = solve(position, options);
  EXPECT_EQ(played(position, result.moves).finalScore(), result.finalScore);
}

TEST(Solver, AnEndedGameHasNothingToSearch) {
  GamePosition position = numberedGame(183);
  while (position.hasCurrentStone()) position.pass();
  const SolverResult result = solve(position, positions(1000));
  EXPECT_TRUE(result.moves.empty());
  EXPECT_EQ(result.finalScore, 0);
}

TEST(Solver, WritesAGameTheLoadReplaysToItsScore) {
  // Every fifth stone passed on, the last one among them, the others laid on their first square.
  const GamePosition position = numberedGame(183);
  GamePosition game = position;
  std::vector<Square> moves;
  while (game.hasCurrentStone()) {
    const std::vector<Square> squares = game.legalSquares();
    moves.push_back(squares.empty() || game.moveNumber() % 5 == 2 ? kPassedSquare : squares.front());
    game.replay({moves.back()});
  }
  ASSERT_EQ(moves.back(), kPassedSquare);
  const SolverResult result = resultOfMoves(position, moves);
  ASSERT_EQ(result.moves.size(), moves.size());
  const auto loaded = parseSavedGame(solvedGameFile(183, position, result));
  ASSERT_TRUE(loaded);
  for (int i = 1; i < kFirstMove; ++i) EXPECT_EQ(loaded->replay[i], kStartingSquares[i - 1]);
  for (int i = 1; i <= kStones; ++i) EXPECT_EQ(loaded->deal[i], position.deal()[i]);
  GamePosition replayed = GamePosition::start(loaded->deal);
  replayed.replay({loaded->replay.begin() + kFirstMove, loaded->replay.begin() + kLastMove});
  EXPECT_EQ(replayed.finalScore(), result.finalScore);
  EXPECT_EQ(replayed.score(), result.score);
}

TEST(Solver, TheHintIsTheSameEveryTimeAndALegalMove) {
  GamePosition position = numberedGame(183);
  for (int move = 0; move < 20; ++move) {
    const std::vector<Square> squares = position.legalSquares();
    if (squares.empty()) position.pass();
    else position.lay(squares.back());
  }
  const auto hint = hintFor(position, [] {});
  ASSERT_TRUE(hint);
  const auto again = hintFor(position, [] {});
  ASSERT_TRUE(again);
  EXPECT_EQ(hint->pass, again->pass);
  EXPECT_EQ(hint->square, again->square);
  if (!hint->pass) {
    EXPECT_TRUE(position.judgeLaying(hint->square).legal());
  }
  while (position.hasCurrentStone()) position.pass();
  EXPECT_FALSE(hintFor(position, [] {}));
}

}  // namespace
}  // namespace lap
