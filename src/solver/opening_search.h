#pragma once
#include <cstdint>

#include "solver/beam_search.h"

namespace lap {

// How the openings around a game are searched.
struct OpeningSearchShape {
  int depth = 34;                 // the stones, from the position's first, that may be laid otherwise
  size_t alternatives = 4;        // the best other moves of such a stone that are tried
  size_t finishingWidth = 2000;   // the width of the beams that finish the openings at first
  size_t largestWidth = 200000;   // and at most
  size_t perParent = 3;           // children of one position that go on in those beams
};

// The game's loss is decided by its first stones, its end is played out well by a beam. So around
// the best game found, openings that lay one of its first stones otherwise (one of the best few
// other moves by value) are each finished by a beam that drops every position whose shape leaves
// no room for as many Zavevos as the best game has; a better game takes the best's place, and
// the openings around it are searched next; when none of the stones gave a better game, the
// beams are made twice as wide. Until the budget is spent or the beams would be wider than the
// largest; the same budget in positions always gives the same game. `seed` orders the stones.
SolverResult searchOpenings(const SearchSetup& setup, const EvaluationWeights& weights, const OpeningSearchShape& shape,
                            SolverResult best, SearchBudget& budget, uint32_t seed);

}  // namespace lap
