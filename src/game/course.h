#pragma once
#include "state/context.h"

namespace lap {

// A new game from the menu, after the generator was seeded: deal, board, starting stones, turns.
[[noreturn]] void startGame(Context& ctx);

// A loaded game or the demo, after the screen, the keys, the deal and the replay list are set.
[[noreturn]] void startLoadedGame(Context& ctx);

// The end of a game: end bonus, fanfares, "Final Score:", then the score save (or, in the demo,
// the menu restart). Never returns.
[[noreturn]] void endGame(Context& ctx);

}  // namespace lap
