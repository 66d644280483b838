#include "course/hint.h"

#include "course/placement.h"
#include "formats/game_words.h"
#include "input/cursor.h"
#include "input/key_wait.h"
#include "screen/layout.h"
#include "solver/hint.h"

namespace lap {

bool showHint(Context& ctx) {
  const GamePosition& position = ctx.game.position;
  if (!position.hasCurrentStone()) return false;
  bool layThere = false;
  // The search takes about 0.16 s (a page's workers a little longer) and serves no events meanwhile.
  const auto hint = hintFor(position, ctx.game.hintPlan, {}, [&ctx](const GamePosition& from, const SolveOptions& options) {
    return ctx.hintSearch(from, options);
  });
  if (ctx.mouseInUse()) ctx.machine.pointer().hide();
  clearRow23(ctx.screen());
  if (!hint || (hint->pass && position.legalSquares().empty())) {
    brownText(ctx.screen());
    printAt(ctx.screen(), place::kMessage, "No square takes this stone. Use F10 to end game or use the take-back option.");
    keyWait(ctx);
  } else if (hint->pass) {
    lightBlueText(ctx.screen());
    printAt(ctx.screen(), place::kMessage, "Hint: this stone is best passed on with %. Press any key to go on.");
    keyWait(ctx);
    whiteText(ctx.screen());
    // The cursor waits on the board, so the first "%" passes the stone rather than bringing the
    // cursor back from the current stone.
    setCursor(ctx.ui, boardReturnSquare);
    steeredByKey(ctx.ui, ctx.machine);
  } else {
    lightBlueText(ctx.screen());
    printAt(ctx.screen(), place::kMessage, "Hint: the stone blinks where it scores best. Press any key to go on.");
    // Heard rather than seen, the blinking square is named.
    if (ctx.frontEnd.tellsInWords()) ctx.frontEnd.announce("The stone scores best at " + squareName(hint->square) + ".");
    const InputEvent answer = blinkStoneUntilInput(ctx.screen(), hint->square, position.currentStone());
    layThere = answer.kind == InputEvent::Kind::Button && answer.left &&
               boardSquareAt(answer.x, answer.y) == std::optional<Square>(hint->square);
    whiteText(ctx.screen());
    // The cursor waits on the hinted square, so ENTER lays the stone there.
    setCursor(ctx.ui, hint->square);
    steeredByKey(ctx.ui, ctx.machine);
  }
  clearRow23(ctx.screen());
  if (ctx.mouseInUse()) ctx.machine.pointer().show();
  return layThere;
}

}  // namespace lap
