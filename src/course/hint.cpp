#include "course/hint.h"

#include "course/placement.h"
#include "input/cursor.h"
#include "input/key_wait.h"
#include "screen/layout.h"
#include "solver/hint.h"

namespace lap {

void showHint(Context& ctx) {
  const GamePosition& position = ctx.game.position;
  if (!position.hasCurrentStone()) return;
  // The search takes well under 0.3 s and serves no events meanwhile.
  const auto hint = hintFor(position, ctx.game.hintPlan);
  if (ctx.mouseInUse()) ctx.machine.hidePointer();
  clearRow23(ctx);
  if (!hint || (hint->pass && position.legalSquares().empty())) {
    brownText(ctx);
    printAt(ctx, place::kMessage, "No square takes this stone. Use F10 to end game or use the take-back option.");
    keyWait(ctx);
  } else if (hint->pass) {
    lightBlueText(ctx);
    printAt(ctx, place::kMessage, "Hint: this stone is best passed on with %. Press any key to go on.");
    keyWait(ctx);
    whiteText(ctx);
  } else {
    lightBlueText(ctx);
    printAt(ctx, place::kMessage, "Hint: the stone blinks where it scores best. Press any key to go on.");
    blinkStoneUntilKey(ctx, hint->square, position.currentStone());
    whiteText(ctx);
    // The cursor waits on the hinted square, so ENTER lays the stone there.
    setCursor(ctx.ui, hint->square);
    steeredByKey(ctx.ui, ctx.machine);
  }
  clearRow23(ctx);
  if (ctx.mouseInUse()) ctx.machine.showPointer();
}

}  // namespace lap
