#pragma once
#include "state/context.h"

namespace lap {

// Tests the current stone on a square and, when legal and not only testing, scores it, with
// the tunes, the points line and the refusal reactions. Does not look at whether the square
// itself is empty and does not lay the stone.
bool testPlacement(Context& ctx, int column, int row);

// F6: blinks the current stone on every empty square where it fits, one after another, and
// tells how many there are. Changes nothing.
void checkMatches(Context& ctx);

// Warns when the current stone fits nowhere; otherwise does nothing visible.
void checkForLegalMove(Context& ctx);

}  // namespace lap
