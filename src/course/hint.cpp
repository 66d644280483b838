#include "course/hint.h"

#include "input/key_wait.h"
#include "screen/layout.h"
#include "screen/stones_draw.h"
#include "solver/hint.h"

namespace lap {

namespace {

constexpr double kBlinkSeconds = 0.2;

}  // namespace

void showHint(Context& ctx) {
  const GamePosition& position = ctx.game.position;
  if (!position.hasCurrentStone()) return;
  const auto square = hintSquare(position, [&ctx] { ctx.machine.serviceWithoutWaiting(); });
  if (ctx.mouseInUse()) ctx.machine.hidePointer();
  clearRow23(ctx);
  if (!square) {
    brownText(ctx);
    printAt(ctx, place::kMessage, "No square takes this stone. Use F10 to end game or use the take-back option.");
    keyWait(ctx);
  } else {
    const StoneCode stone = position.currentStone();
    lightBlueText(ctx);
    printAt(ctx, place::kMessage, "Hint: the stone blinks where it scores best. Press any key to go on.");
    for (;;) {
      drawStoneCode(ctx, square->column, square->row, stone);
      if (keyWithin(ctx, kBlinkSeconds)) break;
      clearSquare(ctx, square->column, square->row);
      if (keyWithin(ctx, kBlinkSeconds)) break;
    }
    clearSquare(ctx, square->column, square->row);
    whiteText(ctx);
  }
  clearRow23(ctx);
  if (ctx.mouseInUse()) ctx.machine.showPointer();
}

}  // namespace lap
