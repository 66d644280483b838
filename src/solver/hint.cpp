#include "solver/hint.h"

#include <algorithm>

namespace lap {

namespace {

// Whether the game so far is the beginning of the plan's game, which goes on from it.
bool onPlan(const GamePosition& position, const std::vector<Square>& made, const HintPlan& plan) {
  return plan.deal == position.deal() && made.size() < plan.moves.size() &&
         std::equal(made.begin(), made.end(), plan.moves.begin());
}

}  // namespace

std::optional<Hint> hintFor(const GamePosition& position, HintPlan& plan, const HintOptions& hintOptions,
                            const PlanSearch& search) {
  if (!position.hasCurrentStone()) return std::nullopt;
  std::vector<Square> made = position.movesMade();
  const size_t next = made.size();
  const bool following = onPlan(position, made, plan);
  SolveOptions options;
  options.positions = hintOptions.positions;
  options.largestWidth = hintOptions.largestWidth;
  options.stop = hintOptions.stop;
  // The hint's budget is too small to search the ends of its game again: the beams take it all.
  options.endgames = false;
  const SolverResult found = search(position, options);
  if (!following || found.finalScore > plan.finalScore) {
    plan.deal = position.deal();
    plan.moves = std::move(made);
    plan.moves.insert(plan.moves.end(), found.moves.begin(), found.moves.end());
    plan.finalScore = found.finalScore;
  }
  if (next >= plan.moves.size() || plan.moves[next] == kPassedSquare) return Hint{true, {}};
  return Hint{false, plan.moves[next]};
}

}  // namespace lap
