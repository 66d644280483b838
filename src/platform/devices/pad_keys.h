#pragma once
#include <optional>

#include "platform/machine/keys.h"

namespace lap {

// The buttons of a game controller that play, as a controller of any make names them.
enum class PadButton { A, B, X, Y, Back, Start, Up, Down, Left, Right };

// A game controller as the keys the keyboard makes, so the game reads it as it reads keys: A is
// ENTER, B "-" (take back), X "%" (pass), Y "?" (hint), Start F3 (pause), Back ESC; the D-pad
// and the left stick are the arrow keys, repeating while held as a held key does. Only the
// direction held last moves; the stick counts once it leans half way and until it comes back
// below a third of the way (so it does not flicker at the edge).
class PadKeys {
 public:
  static constexpr double kRepeatDelaySeconds = 0.4;
  static constexpr double kRepeatSeconds = 0.1;
  static constexpr int kStickOn = 16384;   // of 32767
  static constexpr int kStickOff = 10923;

  // A button pressed: its key, at once.
  std::optional<KeyPress> press(PadButton button, double now);
  void release(PadButton button);
  // The left stick's position (each axis -32768 to 32767, right and down positive): the arrow
  // key of a direction it newly leans to.
  std::optional<KeyPress> stick(int x, int y, double now);
  // The arrow key a held direction repeats, when a repeat is due by `now` (one at most: a
  // repeat that came late is not made up for).
  std::optional<KeyPress> repeat(double now);
  // When the next repeat is due, while a direction is held.
  std::optional<double> nextRepeat() const;
  // The controller went: nothing is held any more.
  void releaseAll();

 private:
  enum Direction { kUp, kDown, kLeft, kRight, kNone };
  std::optional<KeyPress> startHolding(Direction direction, double now);
  void stopHolding(Direction direction);

  bool pad_[4] = {};
  Direction stick_ = kNone;
  Direction held_ = kNone;
  double nextRepeat_ = 0;
};

}  // namespace lap
