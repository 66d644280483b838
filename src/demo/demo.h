#pragma once
#include "state/context.h"

namespace lap {

// Reads the built-in record into the replay list and the deal, as the load reads a file.
void loadDemoData(Context& ctx);

// The demo's two status lines: "D E M O  M O D E " and the speed line.
void showDemoStatus(Context& ctx);

// The speed the status line shows for a delay setting: 49 for 500, 99 for 0, 1 for 980.
int demoSpeed(int delay);

}  // namespace lap
