#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/position.h"
#include "solver/solver.h"

namespace lap {

// What the solver would do with the current stone: lay it on a square or pass it on.
struct Hint {
  bool pass = false;
  Square square;
};

// The plan the hint keeps from one turn to the next, held by its caller: a whole game of the deal
// (the moves from the first stone after the starting ones, kPassedSquare for a pass) and the
// final score it reaches. Empty until the first hint.
struct HintPlan {
  Deal deal;
  std::vector<Square> moves;
  float finalScore = 0;
};

struct HintOptions {
  // Positions each of the two search threads evaluates (the default takes about 0.16 s, at most
  // some 0.25 s), so the same position and plan always get the same hint.
  uint64_t positions = 1000000;
  // Set from outside, ends the search soon with what it found so far.
  const std::atomic<bool>* stop = nullptr;
  // The widest beam: near the end of the deal a few moves take the whole budget, and beams as
  // wide as it allows take their time filling memory rather than searching.
  size_t largestWidth = 20000;
};

// The search that makes a plan: the solver's, or the same search run elsewhere by a front end.
using PlanSearch = std::function<SolverResult(const GamePosition&, const SolveOptions&)>;

// The hint for the current stone, and the plan it follows. While the moves made are the plan's
// own first moves, the plan stands: a search from the position replaces it only with a game of a
// higher final score. When the player has gone another way, the search makes a new plan. Nothing
// when no stone waits.
std::optional<Hint> hintFor(const GamePosition& position, HintPlan& plan, const HintOptions& options = {},
                            const PlanSearch& search = solve);

}  // namespace lap
