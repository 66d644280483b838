/*
 * Searches the ends of the best game again: at each cut point it replays that game's opening, runs
 * a wider Zavevo-pruned beam from there, and keeps any better game it finds.
 */
#include "solver/endgame_search.h"

namespace lap {

namespace {

// The stones the ends start from, after the position's first one.
constexpr int kEndsAfter[] = {28, 33, 23, 38, 18, 43};

}  // namespace

SolverResult searchEndgames(const SearchSetup& setup, const EvaluationWeights& weights, const EndgameSearchShape& shape,
                            SolverResult best, SearchBudget& budget) {
  const GamePosition& start = setup.position;
  const int first = start.moveNumber();
  for (size_t width = shape.width; width <= shape.largestWidth && !budget.exhausted();) {
    bool improved = false;
    for (const int after : kEndsAfter) {
      const int stone = first + after;
      // Only a whole game can be cut: with first move 7, after 28 replays 28 moves and searches
      // from stone 35.
      if (budget.exhausted() || stone > kStones || best.moves.size() != static_cast<size_t>(kLastMove - first)) break;
      const std::vector<Square> opening(best.moves.begin(), best.moves.begin() + after);
      GamePosition before = start;
      before.replay(opening);
      const SearchSetup rest(before);
      BeamSearch beam(rest, weights, budget);
      const std::vector<Square> end =
          beam.run({width, nullptr, 0, shape.perParent, best.score.matchCounters[3]});
      if (end.size() != static_cast<size_t>(kLastMove - stone)) continue;
      std::vector<Square> game = opening;
      game.insert(game.end(), end.begin(), end.end());
      SolverResult result = resultOfMoves(start, std::move(game));
      if (betterResult(result, best)) {
        best = std::move(result);
        improved = true;
      }
    }
    // A round that improves repeats at the same width; only a round that finds nothing doubles it,
    // e.g. 8000 to 16000.
    if (!improved) width *= 2;
  }
  return best;
}

}  // namespace lap
