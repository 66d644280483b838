#pragma once
#include "base/screen.h"

namespace lap {

// After a game is loaded only its starting stones show: the message row says how to go on (F1
// replays it, ENTER lays the recorded stones one by one) until the first command.
void showReplayNote(const Screen& screen);
// Takes the note away if the message row still shows it.
void clearReplayNote(const Screen& screen);

}  // namespace lap
