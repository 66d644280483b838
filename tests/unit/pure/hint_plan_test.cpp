#include <gtest/gtest.h>

#include <vector>

#include "game/position.h"
#include "solver/hint.h"

namespace lap {
namespace {

// A plan made for another game is never followed in this one, even when this game's search finds
// a lower final score than that plan promised.
TEST(HintPlan, APlanOfAnotherGameGivesWayToAnyPlanOfThisOne) {
  const GamePosition position = numberedGame(183);
  const GamePosition other = numberedGame(184);
  HintPlan plan{other.deal(), {other.legalSquares().front()}, 99999};
  const Square found = position.legalSquares().back();
  const PlanSearch lowScore = [&](const GamePosition&, const SolveOptions&) {
    SolverResult result;
    result.moves = {found};
    result.finalScore = 1;
    return result;
  };
  const auto hint = hintFor(position, plan, {}, lowScore);
  ASSERT_TRUE(hint);
  EXPECT_FALSE(hint->pass);
  EXPECT_EQ(hint->square, found);
  EXPECT_EQ(plan.deal, position.deal());
  EXPECT_EQ(plan.finalScore, 1);
}

}  // namespace
}  // namespace lap
