#include "solver/hint.h"

#include "solver/solver.h"

namespace lap {

namespace {

constexpr size_t kHintWidth = 1024;
constexpr std::chrono::milliseconds kHintBudget{1000};

}  // namespace

std::optional<Square> hintSquare(const GamePosition& position, std::function<void()> betweenLayers) {
  if (!position.hasCurrentStone()) return std::nullopt;
  SolveOptions options;
  options.budget = kHintBudget;
  options.maxWidth = kHintWidth;
  options.betweenLayers = std::move(betweenLayers);
  const SolverResult result = solve(position, options);
  if (result.moves.empty()) return std::nullopt;
  return result.moves.front();
}

}  // namespace lap
