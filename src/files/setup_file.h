#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "state/context.h"

namespace lap {

// The 19 values of a set-up file, in the order of its lines.
struct SetupValues {
  double boardColour = 15, edgeColour = 8, stone2Colour = 2, stone1Colour = 15;
  double easyMode = -1, autoPlay = -1, skipFlag = -1, reserved = 0;
  double tuneSwitch = 1, soundSwitch = 1, fanfareSwitch = 1, playNext = 0;
  double blackWhite = -1, displayMode = 9, easyModeAgain = -1;
  std::string tune;
  double delay = 0, timerSetting = 0, timerFlag = 0;
};

SetupValues currentSetupValues(const Context& ctx);
std::string formatSetupFile(const SetupValues& values);

// Reads the values in order: numbers end at a blank, comma or line end, the tune at a comma or
// line end. Returns how many of the 19 were there.
int parseSetupFile(std::string_view text, SetupValues& values);

// The file of a key: "settings.lp" and the key in capitals; no name for a key that cannot be
// part of a file name (ENTER, Esc, function and arrow keys, "/", ".", blanks, control keys).
std::optional<std::string> setupFileName(const std::string& key);

// Menu "S" and F8: asks for a key and writes the set-up under it.
void saveSetup(Context& ctx);
// Menu "L" and "/L": reads a set-up; the menu then redraws with it.
void loadSetup(Context& ctx);

}  // namespace lap
