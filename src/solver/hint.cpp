#include "solver/hint.h"

#include "solver/solver.h"

namespace lap {

namespace {

constexpr uint64_t kHintPositions = 600000;

}  // namespace

std::optional<Hint> hintFor(const GamePosition& position, std::function<void()> betweenLayers) {
  if (!position.hasCurrentStone()) return std::nullopt;
  SolveOptions options;
  options.positions = kHintPositions;
  options.threads = 1;
  options.betweenLayers = std::move(betweenLayers);
  const SolverResult result = solve(position, options);
  if (result.moves.empty() || result.moves.front() == kPassedSquare) return Hint{true, {}};
  return Hint{false, result.moves.front()};
}

}  // namespace lap
