/*
 * Moves the game cursor around the 12 x 8 board for arrow keys. The cursor square, the
 * keyboard-steering flag and a skip counter all live in GameUi. moveCursor steps or jumps the
 * cursor and may loop over laid stones.
 */
#include "input/cursor.h"

#include "screen/layout.h"

namespace lap {

namespace {

constexpr int kSkipLimit = 10;

}  // namespace

std::optional<Direction> arrowDirection(const KeyPress& key) {
  if (key == key::kUp) return Direction::Up;
  if (key == key::kDown) return Direction::Down;
  if (key == key::kLeft) return Direction::Left;
  if (key == key::kRight) return Direction::Right;
  return std::nullopt;
}

bool onCurrentStoneSquare(const GameUi& ui) { return ui.cursor == currentStoneSquare; }

void setCursor(GameUi& ui, Square square) { ui.cursor = square; }

void steeredByKey(GameUi& ui, const Machine& machine) {
  ui.keyboardCursor = true;
  // Takes a snapshot of the pointer's motion count at the moment keys take over.
  ui.pointerMotionsSeen = machine.pointer().motions();
}

void moveCursor(GameUi& ui, const Board& board, Direction direction) {
  Square& cursor = ui.cursor;
  for (;;) {
    // Each of the three ways out resets the counter, so every call starts again from zero and
    // parks after its tenth step.
    if (++ui.skipCounter > kSkipLimit) {
      cursor = skipParkingSquare;
      ui.skipCounter = 0;
      return;
    }
    if (onCurrentStoneSquare(ui)) {
      static constexpr Square jumps[4] = {{5, 1}, {6, 6}, {1, 3}, {10, 4}};
      // Indexed by enum order (Up, Down, Left, Right), so Up from the current stone lands on (5,
      // 1).
      cursor = jumps[static_cast<int>(direction)];
      ui.skipCounter = 0;
      return;
    }
    switch (direction) {
      case Direction::Up:
        if (--cursor.row < 0) cursor.row = 7;
        break;
      case Direction::Down:
        if (++cursor.row > 7) cursor.row = 0;
        break;
      case Direction::Left:
        if (--cursor.column < 0) cursor.column = 11;
        break;
      case Direction::Right:
        if (++cursor.column > 11) cursor.column = 0;
        break;
    }
    // With Skip on, an occupied square sends the loop round again: Right from column 3 with
    // columns 4 and 5 laid stops at column 6.
    if (ui.skipFlag.isOn() && board.at(cursor.column, cursor.row) > 0) continue;
    ui.skipCounter = 0;
    return;
  }
}

}  // namespace lap
