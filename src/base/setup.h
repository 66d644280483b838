#pragma once
#include <array>
#include <string>

#include "base/switch.h"

namespace lap {

constexpr int kDefaultBoardColour = 15;
constexpr int kDefaultEdgeColour = 8;
constexpr int kDefaultStone1Colour = 15;
constexpr int kDefaultStone2Colour = 2;

const std::array<std::string, 4>& builtInTunes();

// The settings; switches are +1 on and -1 off. Every restart brings them back to these values.
struct Setup {
  Switch soundSwitch = kOn;    // tone signals
  Switch fanfareSwitch = kOn;  // end-of-game tunes
  Switch tuneSwitch = kOn;     // match tunes, the refusal tune, the confirmation beep
  Switch blackWhite = kOff;    // off: colour; on: black and white
  int displayMode = 9;
  int delay = 0;           // blink rate and demo speed, 0-980
  int setupToLoad = 0;     // "/L": the set-up file to load at the first menu, 0 none
  int playNext = 0;        // "/PN": start the next numbered game without asking
  int demoFlag = 0;
  int boardColour = kDefaultBoardColour;
  int edgeColour = kDefaultEdgeColour;
  int stone1Colour = kDefaultStone1Colour;
  int stone2Colour = kDefaultStone2Colour;
  int mouseButtons = 0;
  int mouseInUse = 0;
  int savedMouse = 0;      // the mouse put aside while the keyboard is chosen
  std::string currentTune = builtInTunes()[0];
  float timerSetting = 0;  // minutes, 0 = no limit
  float savedTimerSetting = 0;
  int timerFlag = 0;       // -1 a limit was set, 1 none was set, 0 never set
  float reservedValue = 0; // line 8 of the set-up files
};

}  // namespace lap
