#pragma once
#include <utility>

#include "platform/machine/display.h"
#include "platform/machine/font.h"

namespace lap {

// The mouse driver's pointer: where the player's mouse is, wherever that is on the screen, and
// whether it shows.
class Pointer {
 public:
  // The driver reset: the number of buttons (0 without a mouse), the pointer hidden and in the
  // middle of the screen.
  int reset(bool mousePresent);
  int buttons() const { return buttons_; }
  void show();
  void hide();
  std::pair<int, int> position() const { return {x_, y_}; }
  void moveTo(int x, int y);
  // The player moved the mouse there (the program's own moves do not count).
  void movedByPlayer(int x, int y);
  // How often the player has moved the mouse.
  long motions() const { return motions_; }
  // While the program waits for anything a click answers, the pointer shows on every screen.
  void setClickWait(bool on) { clickWait_ = on; }
  bool clickWait() const { return clickWait_; }
  // The pointer shows where a click does something: where the program shows it (over the
  // graphics screen), during a click wait, and over the function-key labels.
  bool visible(const Display& display) const;

 private:
  int buttons_ = 0;
  int shown_ = -1;
  bool clickWait_ = false;
  int x_ = 0, y_ = 0;
  long motions_ = 0;
};

// The top pixel row of the function-key label line, row 25.
constexpr int kSoftKeyTop = (kTextRows - 1) * kGlyphHeight;

}  // namespace lap
