#pragma once
#include "base/context.h"
#include "game/move.h"

namespace lap {

// Plays a move: executes it on a copy of the game, presents what it did, and keeps the copy. The
// presentation keeps the order of the rules: a stone laid sounds its match tune before it counts,
// so a game ended during the tune (F10, the time-out) ends without it; then the stone, its points
// and the score are drawn. Where the front end shows the player's stones first, the stone is shown
// before its tune, and everything else after it as before. A refusal sounds and tells why; a stone
// taken back leaves its square empty with the cursor on it.
Outcome playMove(Context& ctx, const Move& move);

}  // namespace lap
