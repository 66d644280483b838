#pragma once
#include <array>
#include <string>

#include "base/switch.h"
#include "game/time_limit.h"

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
  bool playNext = false;   // "/PN": start the next numbered game without asking
  bool demo = false;       // the demo runs (menu "D", "/DE")
  int boardColour = kDefaultBoardColour;
  int edgeColour = kDefaultEdgeColour;
  int stone1Colour = kDefaultStone1Colour;
  int stone2Colour = kDefaultStone2Colour;
  int mouseButtons = 0;
  bool mouseInUse = false;
  bool mousePutAside = false;  // the mouse put aside while the keyboard is chosen ("K", "M")
  std::string currentTune = builtInTunes()[0];
  float timerSetting = 0;  // minutes, 0 = no limit
  float savedTimerSetting = 0;
  TimeLimit timerFlag = TimeLimit::NeverSet;
  float reservedValue = 0; // line 8 of the set-up files
};

}  // namespace lap
