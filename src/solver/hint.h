#pragma once
#include <functional>
#include <optional>

#include "game/position.h"

namespace lap {

// What the solver would do with the current stone: lay it on a square or pass it on.
struct Hint {
  bool pass = false;
  Square square;
};

// The first move of a search of a fixed number of positions, so a position always gets the same
// hint, in well under half a second. Nothing when no stone waits. `betweenLayers` runs between
// the search's moves.
std::optional<Hint> hintFor(const GamePosition& position, std::function<void()> betweenLayers);

}  // namespace lap
