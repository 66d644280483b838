#pragma once
#include <array>
#include <vector>

#include "solver/evaluation.h"
#include "solver/search_budget.h"
#include "solver/solver_result.h"

namespace lap {

// What every beam of one search shares: the position, its stones as kinds, and the stones still
// to come after each move.
struct SearchSetup {
  explicit SearchSetup(const GamePosition& start);
  GamePosition position;
  StoneKinds kinds;
  Cells cells;
  std::vector<StonesToCome> toCome;
};

// Positions evaluated per position of the beam at each move: what a beam of some width costs.
using CostProfile = std::array<double, kLastMove + 1>;

// How wide the beam is at each move: a fixed width, or, with a profile of an earlier beam, as
// wide as the budget left allows for the moves still to search, up to the largest width.
struct BeamWidth {
  size_t fixed = 0;
  const CostProfile* profile = nullptr;
  size_t largest = 0;
  size_t perParent = 3;  // children of one position that may go on
  // Children whose shape leaves room for fewer Zavevos than this are dropped (shape_bound.h).
  int leastZavevos = 0;
};

// One beam search from the position to the end of the deal: at every move each position of the
// beam is followed by every legal square of the stone and by a pass, and the best distinct boards
// by value go on, at most a few children of one position. When the budget runs out the beam
// narrows to a few positions and still finishes, so every run ends with a whole game.
class BeamSearch {
 public:
  BeamSearch(const SearchSetup& setup, const EvaluationWeights& weights, SearchBudget& budget);
  // The moves of the game with the best final score the beam reached; none when every child was
  // dropped.
  std::vector<Square> run(const BeamWidth& width);
  const CostProfile& profile() const { return profile_; }
  // Whether the beam kept every child of every position: it searched every game left (of
  // distinct boards), so no other beam can find more.
  bool complete() const { return complete_; }

 private:
  size_t widthAt(int move, size_t beamSize, const BeamWidth& width);

  const SearchSetup& setup_;
  const EvaluationWeights& weights_;
  SearchBudget& budget_;
  CostProfile profile_{};
  bool complete_ = true;
  double observed_ = 0, expected_ = 0;  // positions this beam evaluated, and what the profile said
  double costPerPosition_;              // of the budget, in the last move long enough to tell
};

}  // namespace lap
