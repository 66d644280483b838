/*
 * Improves a complete best game by laying one of its early stones otherwise and finishing each
 * alternative with a beam search. Each sweep shuffles the stones in the depth window. For each
 * stone, it replays the best game up to that stone, lets a one-stone beam pick the best few moves,
 * and finishes every move except the best game's own. The first finished game that betterResult
 * prefers replaces the best and starts a new sweep at the same width; a sweep with no gain doubles
 * the width.
 */
#include "solver/opening_search.h"

#include <algorithm>
#include <random>

namespace lap {

SolverResult searchOpenings(const SearchSetup& setup, const EvaluationWeights& weights, const OpeningSearchShape& shape,
                            SolverResult best, SearchBudget& budget, uint32_t seed) {
  const GamePosition& start = setup.position;
  const int first = start.moveNumber();
  const int last = std::min(kStones, first + shape.depth - 1);
  // There is nothing to try when the window is empty or best is not a complete game from the
  // position, because its moves are indexed by stone below.
  if (first > last || best.moves.size() != static_cast<size_t>(kLastMove - first)) return best;
  std::vector<int> stones;
  for (int stone = first; stone <= last; ++stone) stones.push_back(stone);
  std::mt19937 random(seed);
  size_t width = shape.finishingWidth;
  // Sweeps over the stones in a random order; a sweep that finds nothing better is followed by one
  // with beams twice as wide.
  while (width <= shape.largestWidth && !budget.exhausted()) {
    std::shuffle(stones.begin(), stones.end(), random);
    bool improved = false;
    for (size_t i = 0; i < stones.size() && !improved && !budget.exhausted(); ++i) {
      const int stone = stones[i];
      const size_t made = static_cast<size_t>(stone - first);
      const std::vector<Square> opening(best.moves.begin(), best.moves.begin() + static_cast<long>(made));
      GamePosition before = start;
      before.replay(opening);
      // The best moves of the stone by value, the best game's own among them.
      const SearchSetup choices(before);
      BeamSearch moves(choices, weights, budget);
      // alternatives + 1 moves are kept, so that up to alternatives others remain after the best
      // game's own move is skipped.
      moves.run({shape.alternatives + 1, nullptr, 0, shape.alternatives + 1, stone, 0});
      const int zavevos = best.score.matchCounters[3];
      for (const std::vector<Square>& move : moves.lastBeam()) {
        if (budget.exhausted()) break;
        if (move.front() == best.moves[made]) continue;
        GamePosition other = before;
        other.replay(move);
        const SearchSetup rest(other);
        BeamSearch finish(rest, weights, budget);
        const std::vector<Square> end = finish.run({width, nullptr, 0, shape.perParent, kStones, zavevos});
        if (end.size() != static_cast<size_t>(kStones - stone)) continue;
        std::vector<Square> game = opening;
        game.push_back(move.front());
        game.insert(game.end(), end.begin(), end.end());
        SolverResult result = resultOfMoves(start, std::move(game));
        if (betterResult(result, best)) {
          best = std::move(result);
          improved = true;
          break;
        }
      }
    }
    // With the default shape, the widths tried are 2000, 4000, …, 128000. The next width, 256000,
    // exceeds 200000 and ends the search.
    if (!improved) width *= 2;
  }
  return best;
}

}  // namespace lap
