#pragma once
#include "base/context.h"

namespace lap {

// After a game is loaded only its starting stones show: the message row says how to go on (F1
// replays it, ENTER lays the recorded stones one by one) until the first command.
void showReplayNote(Context& ctx);
// Takes the note away if the message row still shows it.
void clearReplayNote(Context& ctx);

}  // namespace lap
