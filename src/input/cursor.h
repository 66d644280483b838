#pragma once
#include "base/game_ui.h"
#include "game/stones.h"
#include "platform/machine.h"

namespace lap {

enum class Direction { Up, Down, Left, Right };
constexpr Direction kDirections[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};

// The key event of an arrow key.
KeyEvent arrowEvent(Direction direction);
// The arrow keys' events on or off; while off, the keys wait in line with the others.
void setArrowKeysOn(Machine& machine, bool on);

bool onCurrentStoneSquare(const GameUi& ui);
void setCursor(GameUi& ui, Square square);
// The player steers with keys: the cursor frame shows until the mouse moves or clicks.
void steeredByKey(GameUi& ui, const Machine& machine);

// An arrow key's move: from the current stone the cursor jumps onto the board, elsewhere it moves
// one square and wraps around the board's edges; with Skip on it passes over the board's laid
// stones, ten squares at most, and then parks beside the current stone.
void moveCursor(GameUi& ui, const Board& board, Direction direction);

}  // namespace lap
