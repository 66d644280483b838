#pragma once
#include "base/context.h"

namespace lap {

// The end of a game: asks for the player's name, ranks the final score into "lapidora.scr",
// writes "next" and "games", tells the rank and makes the menu restart. Never returns.
[[noreturn]] void saveScore(Context& ctx, float finalScore);

// Menu "8": the score file, 20 entries on the first page and 22 on each after it.
void listHallOfFame(Context& ctx);

}  // namespace lap
