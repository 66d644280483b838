#pragma once
#include "base/context.h"

namespace lap {

// "?": the solver looks at the position for a fixed number of positions, following the plan of
// the game's earlier hints while the player does, and the current stone blinks on the square it
// would choose until a key is pressed, or the player is told to pass it on. True when the player
// clicked the blinking square: the stone is then to be laid there.
bool showHint(Context& ctx);

}  // namespace lap
