#pragma once
#include <optional>

#include "base/context.h"
#include "formats/saved_game_format.h"

namespace lap {

// The save dialog (F4, and the error handler's offer at its 30th failure): asks for a name and
// writes name.lpd. The game goes on unchanged.
void saveDialog(Context& ctx);

// Menu "6": asks for a name and reads name.lpd; nothing when no game was loaded.
std::optional<LoadedGame> loadGame(Context& ctx);

}  // namespace lap
