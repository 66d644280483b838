#pragma once
#include "base/context.h"
#include "game/position.h"

namespace lap {

// A refused stone: the refusal tune; a stone with no neighbour stops automatic play, a stone
// that matches badly looks whether any square takes it.
void signalRefusal(Context& ctx, Refusal refusal);

// A laid stone: the points line when it scored and, in the demo, the kind of match.
void showLaidStone(const Screen& screen, const LaidStone& laid);

// Blinks a stone on a square until a key or a button press comes, then leaves the square empty;
// returns what came.
InputEvent blinkStoneUntilInput(const Screen& screen, Square square, StoneCode stone);

// F6: blinks the current stone on every empty square where it fits, one after another, and
// tells how many there are. Changes nothing.
void checkMatches(Context& ctx);

// Warns when the current stone fits nowhere; otherwise does nothing visible.
void checkForLegalMove(Context& ctx);

}  // namespace lap
