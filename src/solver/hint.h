#pragma once
#include <functional>
#include <optional>

#include "game/position.h"

namespace lap {

// Where the solver would lay the current stone: the first move of a search of fixed width, so
// a position always gets the same hint (a second is only a cap for a slow machine). Nothing when
// no square takes the stone. `betweenLayers` runs between the search's layers.
std::optional<Square> hintSquare(const GamePosition& position, std::function<void()> betweenLayers);

}  // namespace lap
