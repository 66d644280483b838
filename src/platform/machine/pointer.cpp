/*
 * Keeps the mouse driver's pointer: its button count, a show counter, a position kept on the
 * screen and how often the player moved it.
 */
#include "platform/machine/pointer.h"

#include <algorithm>

namespace lap {

int Pointer::reset(bool mousePresent) {
  buttons_ = mousePresent ? 2 : 0;
  shown_ = -1;
  x_ = kScreenWidth / 2;
  y_ = kScreenHeight / 2;
  return buttons_;
}

void Pointer::show() {
  // show() raises the counter no higher than 0, while hide() lowers it without limit, so after two
  // hides one show still leaves the pointer hidden.
  if (shown_ < 0) ++shown_;
}

void Pointer::hide() { --shown_; }

bool Pointer::visible(const Display& display) const {
  if (buttons_ == 0) return false;
  if (clickWait_ || (shown_ >= 0 && display.mode() != kTextMode)) return true;
  return display.softKeysShown() && y_ >= kSoftKeyTop;
}

void Pointer::moveTo(int x, int y) {
  x_ = std::clamp(x, 0, kScreenWidth - 1);
  y_ = std::clamp(y, 0, kScreenHeight - 1);
}

void Pointer::movedByPlayer(int x, int y) {
  ++motions_;
  moveTo(x, y);
}

}  // namespace lap
