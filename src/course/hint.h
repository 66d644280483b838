#pragma once
#include "base/context.h"

namespace lap {

// "?": the solver looks at the position for at most a second (events are served meanwhile) and
// the current stone blinks on the square it would choose until a key is pressed.
void showHint(Context& ctx);

}  // namespace lap
