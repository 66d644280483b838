#pragma once
#include "base/context.h"

namespace lap {

// Menu "5": the names of the saved games from the listing file "dirdir", eight a page, in the
// side panel of the menu screen.
void showSavedGames(Context& ctx);

}  // namespace lap
