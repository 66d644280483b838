#pragma once
#include "base/context.h"
#include "formats/kept_game.h"
#include "formats/saved_game_format.h"

namespace lap {

// A new game from the menu, after the generator was seeded: deal, board, starting stones, turns.
[[noreturn]] void startGame(Context& ctx);

// A loaded game or the demo with its deal, after the screen, the keys and the replay list are set.
[[noreturn]] void startLoadedGame(Context& ctx, const Deal& deal);

// A loaded game or the demo: the replay list and the flag, the screen, the keys, then the game.
[[noreturn]] void startReplay(Context& ctx, const LoadedGame& loaded);

// A game kept when the program was closed, going on as it stood: board, score, Bonus, counters,
// current stone, take-backs, Game number and timer.
[[noreturn]] void resumeGame(Context& ctx, const KeptGame& kept);

// The end of a game: end bonus, fanfares, "Final Score:", then the score save (or, in the demo,
// the menu restart). Never returns.
[[noreturn]] void endGame(Context& ctx);

}  // namespace lap
