#include "demo/demo.h"

#include <cmath>
#include <string>

#include "formats/demo_record.h"
#include "formats/number_text.h"
#include "screen/layout.h"

namespace lap {

int demoSpeed(int delay) { return static_cast<int>(std::floor((1000 - delay) / 10.0)) - 1; }

LoadedGame demoGame() { return *parseSavedGame(demoRecord()); }

void showDemoStatus(Context& ctx) {
  const std::string speed = numberText(static_cast<float>(demoSpeed(ctx.setup.delay)));
  colourText(ctx, 14);
  printAt(ctx, place::kMessage, "D E M O  M O D E ");
  if (ctx.mouseInUse() && ctx.ui.autoPlay.isOn()) {
    colourText(ctx, 12);
    ctx.display().printText("          Press either mouse button to pause and restart demo");
  }
  if (ctx.ui.autoPlay.isOff()) {
    colourText(ctx, 6);
    printAt(ctx, place::kSecondMessage, "Change speed of demo with <> keys:" + speed + "%  F1= Resume  F9= End");
  } else {
    colourText(ctx, 9);
    printAt(ctx, place::kSecondMessage, "F1= pause demo and change demo speed. Presently" + speed + "%  F9= End ");
  }
  blankToColumn78(ctx);
}

}  // namespace lap
