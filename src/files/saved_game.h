#pragma once
#include "state/context.h"

namespace lap {

// The save dialog (F4, and the error handler's offer at its 30th failure): asks for a name and
// writes name.lpd. The game goes on unchanged.
void saveDialog(Context& ctx);

// Menu "6": asks for a name, reads name.lpd and replays it as a new game. Returns to the menu
// only when nothing was loaded.
void loadGame(Context& ctx);

// Enters a game whose deal, replay list and name are set: the screen, the keys, the replay.
[[noreturn]] void startReplay(Context& ctx);

}  // namespace lap
