#pragma once
#include <optional>

#include "base/game_ui.h"
#include "game/stones.h"
#include "platform/machine/machine.h"

namespace lap {

enum class Direction { Up, Down, Left, Right };
constexpr Direction kDirections[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};

// The direction of an arrow key, if it is one.
std::optional<Direction> arrowDirection(const KeyPress& key);

bool onCurrentStoneSquare(const GameUi& ui);
void setCursor(GameUi& ui, Square square);
// The player steers with keys: the cursor frame shows until the mouse moves or clicks.
void steeredByKey(GameUi& ui, const Machine& machine);

// An arrow key's move: from the current stone the cursor jumps onto the board, elsewhere it moves
// one square and wraps around the board's edges; with Skip on it passes over the board's laid
// stones, ten squares at most, and then parks beside the current stone.
void moveCursor(GameUi& ui, const Board& board, Direction direction);

}  // namespace lap
