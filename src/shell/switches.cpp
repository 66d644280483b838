/*
 * Puts the raw command tail into the form the switch scanner expects, then scans it character by
 * character, with each recognised switch setting its field of Setup.
 */
#include "shell/switches.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "formats/number_text.h"

namespace lap {

std::string normalisedCommandTail(std::string_view commandLine) {
  const size_t start = commandLine.find_first_not_of(' ');
  std::string tail = start == std::string_view::npos ? "" : std::string(commandLine.substr(start));
  for (char& c : tail)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return tail;
}

void applySwitches(std::string_view tail, Setup& setup) {
  // Past the tail's end the view is empty, so a switch at the very end compares unequal instead of
  // reading beyond it.
  auto at = [&](size_t p, size_t n) { return p < tail.size() ? tail.substr(p, n) : std::string_view(); };
  for (size_t p = 0; p < tail.size(); ++p) {
    if (at(p, 2) == "/S") {
      const double mode = readNumber(at(p + 3, 2));
      setup.displayMode = static_cast<int>(std::clamp(std::trunc(mode), double(INT_MIN), double(INT_MAX)));
    }
    if (at(p, 2) == "/L") {
      const std::string_view digit = at(p + 2, 1);
      // "/L3" loads set-up 3; a missing or non-digit character gives 0.
      setup.setupToLoad = !digit.empty() && digit[0] >= '0' && digit[0] <= '9' ? digit[0] - '0' : 0;
    }
    if (at(p, 3) == "/NS") setup.soundSwitch = setup.fanfareSwitch = setup.tuneSwitch = kOff;
    if (at(p, 3) == "/BW") setup.blackWhite = kOn;
    if (at(p, 3) == "/PN") setup.playNext = true;
    if (at(p, 3) == "/DE") {
      setup.demo = true;
      // A delay already set stays.
      if (setup.delay == 0) setup.delay = 500;
    }
  }
}

}  // namespace lap
