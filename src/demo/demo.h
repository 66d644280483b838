#pragma once
#include "base/game_ui.h"
#include "base/screen.h"
#include "formats/saved_game_format.h"

namespace lap {

// The built-in record's replay list and deal, read as the load reads a file.
LoadedGame demoGame();

// The demo's two status lines: "D E M O  M O D E " and the speed line.
void showDemoStatus(const Screen& screen, const GameUi& ui);

// The speed the status line shows for a delay setting: 49 for 500, 99 for 0, 1 for 980.
int demoSpeed(int delay);

}  // namespace lap
