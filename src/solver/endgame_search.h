#pragma once
#include <cstddef>

#include "solver/beam_search.h"

namespace lap {

// How the ends of a game are searched again.
struct EndgameSearchShape {
  size_t width = 8000;           // the width of the first beams
  size_t largestWidth = 200000;  // and the most
  size_t perParent = 8;          // children of one position that go on
};

// The beams that make a game keep few children of each position, and an exact model of the
// endgames (bench/proof) found games with one Zavevo more for a quarter of the benchmark's games
// with the stones before the 35th or the 40th where the beams laid them. So the best game's
// end is searched again from a few of its stones (from the 35th, the 40th, the 30th, the 45th, the
// 25th and the 50th, counted from the position's first as the 7th) by beams that keep more
// children of each position and drop every one whose shape leaves no room for the best game's
// Zavevos; a better game takes the best's place. A round over those stones that finds nothing
// better doubles the width. Until the budget is spent or the beams would be wider than the
// largest; the same budget in positions always gives the same game.
SolverResult searchEndgames(const SearchSetup& setup, const EvaluationWeights& weights, const EndgameSearchShape& shape,
                            SolverResult best, SearchBudget& budget);

}  // namespace lap
