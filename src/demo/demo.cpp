/*
 * Supplies the built-in demo game and its status lines, whose speed figure comes from the delay
 * setting.
 */
#include "demo/demo.h"

#include <cmath>
#include <string>

#include "formats/demo_record.h"
#include "formats/number_text.h"
#include "screen/layout.h"

namespace lap {

// Delay 750: (1000-750)/10 = 25, floored, less one gives 24; delays above 990 give a negative
// figure.
int demoSpeed(int delay) { return static_cast<int>(std::floor((1000 - delay) / 10.0)) - 1; }

// The parse result is dereferenced without a check, so the built-in record must parse.
LoadedGame demoGame() { return *parseSavedGame(demoRecord()); }

void showDemoStatus(const Screen& screen, const GameUi& ui) {
  const std::string speed = numberText(static_cast<float>(demoSpeed(screen.setup.delay)));
  colourText(screen, 14);
  printAt(screen, place::kMessage, "D E M O  M O D E ");
  if (screen.mouseInUse() && ui.autoPlay.isOn()) {
    colourText(screen, 12);
    screen.display().printText("          Press either mouse button to pause and restart demo");
  }
  // The speed keys are offered only while the demo is paused.
  if (ui.autoPlay.isOff()) {
    colourText(screen, 6);
    printAt(screen, place::kSecondMessage, "Change speed of demo with <> keys:" + speed + "%  F1= Resume  F9= End");
  } else {
    colourText(screen, 9);
    printAt(screen, place::kSecondMessage, "F1= pause demo and change demo speed. Presently" + speed + "%  F9= End ");
  }
  blankToColumn78(screen);
}

}  // namespace lap
