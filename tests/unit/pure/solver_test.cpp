#include "solver/solver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "formats/saved_game_format.h"
#include "solver/hint.h"
#include "solver/endgame_search.h"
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

// A front end without threads runs the two shapes elsewhere (the page's workers) and must get the
// game solve gives, also from a position after a pass.
TEST(Solver, ItsShapesSearchedApartGiveTheGameOfTheWhole) {
  GamePosition position = numberedGame(4711);
  position.pass();
  for (int i = 0; i < 20 && position.hasCurrentStone(); ++i) position.lay(position.legalSquares().front());
  const SolveOptions options = positions(60000);
  const SolverResult whole = solve(position, options);
  const SolverResult apart = bestOfShapes({searchShape(position, options, 0), searchShape(position, options, 1)});
  EXPECT_EQ(apart.moves, whole.moves);
  EXPECT_EQ(apart.finalScore, whole.finalScore);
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

TEST(Solver, EndsOnceItHasSeenEveryGameLeft) {
  // Four stones left: a few thousand games, far fewer than the budget, which would take minutes.
  GamePosition position = numberedGame(183);
  while (position.moveNumber() < kStones - 3) {
    const std::vector<Square> squares = position.legalSquares();
    if (squares.empty()) position.pass();
    else position.lay(squares.front());
  }
  const SolverResult result = solve(position, positions(uint64_t{1} << 40));
  EXPECT_EQ(played(position, result.moves).finalScore(), result.finalScore);
}

// A weak game (a beam four positions wide) searched again from its later stones by wider beams:
// a better game, which the rules replay to its score.
TEST(Solver, TheEndsOfAGameSearchedAgainFindABetterOne) {
  const GamePosition position = numberedGame(4711);
  const SearchSetup setup(position);
  const EvaluationWeights weights;
  SearchBudget narrow = SearchBudget::positions(uint64_t{1} << 40);
  BeamSearch beam(setup, weights, narrow);
  const SolverResult weak = resultOfMoves(position, beam.run({4, nullptr, 0, 3}));
  ASSERT_EQ(weak.moves.size(), static_cast<size_t>(kStones - kFirstMove + 1));
  EndgameSearchShape shape;
  shape.width = 50;
  SearchBudget budget = SearchBudget::positions(1000000);
  const SolverResult found = searchEndgames(setup, weights, shape, weak, budget);
  EXPECT_GT(found.finalScore, weak.finalScore);
  EXPECT_GE(found.score.matchCounters[3], weak.score.matchCounters[3]);
  const GamePosition game = played(position, found.moves);
  EXPECT_EQ(game.finalScore(), found.finalScore);
  EXPECT_FALSE(game.hasCurrentStone());
}

// Plays the hint's move.
void follow(GamePosition& position, const Hint& hint) {
  if (hint.pass) position.pass();
  else ASSERT_TRUE(position.lay(hint.square));
}

// A small search, so the tests are quick.
const HintOptions kQuickHint{30000};

TEST(Hint, IsTheSameEveryTimeAndALegalMove) {
  GamePosition position = numberedGame(183);
  for (int move = 0; move < 20; ++move) {
    const std::vector<Square> squares = position.legalSquares();
    if (squares.empty()) position.pass();
    else position.lay(squares.back());
  }
  HintPlan plan, again;
  const auto hint = hintFor(position, plan, kQuickHint);
  ASSERT_TRUE(hint);
  const auto second = hintFor(position, again, kQuickHint);
  ASSERT_TRUE(second);
  EXPECT_EQ(hint->pass, second->pass);
  EXPECT_EQ(hint->square, second->square);
  EXPECT_EQ(plan.moves, again.moves);
  if (!hint->pass) {
    EXPECT_TRUE(position.judgeLaying(hint->square).legal());
  }
  while (position.hasCurrentStone()) position.pass();
  EXPECT_FALSE(hintFor(position, plan, kQuickHint));
}

TEST(Hint, KeepsItsPlanWhileThePlayerFollowsIt) {
  GamePosition position = numberedGame(4711);
  HintPlan plan;
  ASSERT_TRUE(hintFor(position, plan, kQuickHint));
  std::vector<float> planned;
  // Every hint followed: the plan's game is only ever replaced by a better one, and the game
  // played ends with the score of the last plan.
  while (auto hint = hintFor(position, plan, kQuickHint)) {
    EXPECT_TRUE(planned.empty() || plan.finalScore >= planned.back());
    planned.push_back(plan.finalScore);
    EXPECT_EQ(resultOfMoves(numberedGame(4711), plan.moves).finalScore, plan.finalScore);
    follow(position, *hint);
  }
  EXPECT_EQ(position.finalScore(), planned.back());
  EXPECT_EQ(position.movesMade(), plan.moves);
}

TEST(Hint, MakesANewPlanWhenThePlayerGoesAnotherWay) {
  GamePosition position = numberedGame(183);
  HintPlan plan;
  const auto hint = hintFor(position, plan, kQuickHint);
  ASSERT_TRUE(hint);
  // Another legal square than the plan's, or the first one when the plan passes.
  std::optional<Square> other;
  for (const Square& square : position.legalSquares())
    if (hint->pass || square != hint->square) other = square;
  ASSERT_TRUE(other);
  position.lay(*other);
  const auto next = hintFor(position, plan, kQuickHint);
  ASSERT_TRUE(next);
  ASSERT_GE(plan.moves.size(), 1u);
  EXPECT_EQ(plan.moves.front(), *other);
  EXPECT_EQ(resultOfMoves(numberedGame(183), plan.moves).finalScore, plan.finalScore);
  // Taken back, the game is the beginning of the plan again: the plan stands or a better one
  // takes its place.
  const float afterOther = plan.finalScore;
  position.takeBack();
  const auto back = hintFor(position, plan, kQuickHint);
  ASSERT_TRUE(back);
  EXPECT_GE(plan.finalScore, afterOther);
  EXPECT_EQ(back->square, plan.moves.front());
}

TEST(Hint, AnswersWhenStopped) {
  std::atomic<bool> stop{true};
  const GamePosition position = numberedGame(183);
  HintPlan plan;
  const auto hint = hintFor(position, plan, {uint64_t{1} << 40, &stop});
  ASSERT_TRUE(hint);
  if (!hint->pass) {
    EXPECT_TRUE(position.judgeLaying(hint->square).legal());
  }
  EXPECT_EQ(resultOfMoves(position, plan.moves).finalScore, plan.finalScore);
}

}  // namespace
}  // namespace lap
