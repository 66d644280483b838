#pragma once
#include "base/context.h"

namespace lap {

enum class Direction { Up, Down, Left, Right };

bool onCurrentStoneSquare(const GameState& game);
void setCursor(GameState& game, int column, int row);
// The player steers with keys: the cursor frame shows until the mouse moves or clicks.
void steeredByKey(Context& ctx);
// The cursor set by a key.
void steerCursor(Context& ctx, int column, int row);

// An arrow key: from the current stone the cursor jumps onto the board, elsewhere it moves one
// square and wraps around the board's edges; with Skip on it passes over laid stones, ten
// squares at most, and then parks beside the current stone.
void cursorMove(Context& ctx, Direction direction);

}  // namespace lap
