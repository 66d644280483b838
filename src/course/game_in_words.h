#pragma once
#include "base/context.h"
#include "game/move.h"

namespace lap {

// The game told in words to a front end that tells it (a page read by a screen reader): the board,
// the cursor and the stone to lay at each wait of a turn, what each move did, and the final score.
// Nothing is made for a front end that does not.
void showTurnInWords(Context& ctx);
void announceMove(Context& ctx, const Move& move, const Outcome& outcome);
void announceEnd(Context& ctx, float finalScore);

}  // namespace lap
