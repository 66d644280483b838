#include "input/cursor.h"

#include "screen/layout.h"

namespace lap {

namespace {

constexpr int kSkipLimit = 10;

}  // namespace

bool onCurrentStoneSquare(const GameState& game) {
  return game.cursorColumn == currentStoneSquare.column && game.cursorRow == currentStoneSquare.row;
}

void setCursor(GameState& game, int column, int row) {
  game.cursorColumn = column;
  game.cursorRow = row;
}

void steeredByKey(Context& ctx) {
  ctx.game.keyboardCursor = true;
  ctx.game.pointerMotionsSeen = ctx.machine.pointerMotions();
}

void steerCursor(Context& ctx, int column, int row) {
  setCursor(ctx.game, column, row);
  steeredByKey(ctx);
}

void cursorMove(Context& ctx, Direction direction) {
  GameState& game = ctx.game;
  for (;;) {
    if (!onCurrentStoneSquare(game)) clearMatchMessage(ctx);
    game.replayFlag = false;
    if (++game.skipCounter > kSkipLimit) {
      setCursor(game, skipParkingSquare.column, skipParkingSquare.row);
      game.skipCounter = 0;
      return;
    }
    steeredByKey(ctx);
    if (onCurrentStoneSquare(game)) {
      static constexpr Square jumps[4] = {{5, 1}, {6, 6}, {1, 3}, {10, 4}};
      const Square jump = jumps[static_cast<int>(direction)];
      setCursor(game, jump.column, jump.row);
      game.skipCounter = 0;
      return;
    }
    switch (direction) {
      case Direction::Up:
        if (--game.cursorRow < 0) game.cursorRow = 7;
        break;
      case Direction::Down:
        if (++game.cursorRow > 7) game.cursorRow = 0;
        break;
      case Direction::Left:
        if (--game.cursorColumn < 0) game.cursorColumn = 11;
        break;
      case Direction::Right:
        if (++game.cursorColumn > 11) game.cursorColumn = 0;
        break;
    }
    if (game.skipFlag.isOn() && game.position.board().at(game.cursorColumn, game.cursorRow) > 0) continue;
    game.skipCounter = 0;
    return;
  }
}

}  // namespace lap
