#pragma once
#include <optional>

#include "base/context.h"
#include "formats/kept_game.h"

namespace lap {

// The game in progress when the program is closed (the window, Ctrl+Q) is kept in a file of the
// game's own, so the next start can go on with it. The demo and a game that has ended are not.
// Nothing here asks the player anything: a file that cannot be written is said on standard error.
void keepGameInProgress(Context& ctx);

// Whether a kept game waits to be continued.
bool keptGameWaiting(const Context& ctx);

// The kept game, taken out of its file, which goes; nothing when there is none or it is damaged.
std::optional<KeptGame> takeKeptGame(Context& ctx);

// Another game has ended: the kept one goes.
void forgetKeptGame(Context& ctx);

}  // namespace lap
