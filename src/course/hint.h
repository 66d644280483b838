#pragma once
#include "base/context.h"

namespace lap {

// "?": the solver looks at the position for a fixed number of positions (events are served
// meanwhile) and the current stone blinks on the square it would choose until a key is pressed,
// or the player is told to pass it on. True when the player clicked the blinking square: the
// stone is then to be laid there.
bool showHint(Context& ctx);

}  // namespace lap
