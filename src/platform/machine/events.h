#pragma once
#include <array>

namespace lap {

// The keys that act between the steps of whatever the flow is doing: F1-F10. Every other key
// waits in line until a wait reads it.
enum class KeyEvent { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10 };
constexpr int kKeyEventCount = 10;

// What the screen that waits acts on between steps: its function keys, the periodic clock tick
// and the window being hidden (minimised). A function key not armed is read as input like any
// other key; a window hidden while nothing acts on it is forgotten.
struct ArmedEvents {
  std::array<bool, kKeyEventCount> keys{};
  double clockPeriodSeconds = 0;  // 0: no clock tick
  bool windowHidden = false;
  bool operator==(const ArmedEvents&) const = default;
};

// What a wait of the machine met, for the flow to act on: an armed function key, the clock's
// tick, the window hidden, or the machine stopping (its window closed, its script ended) with the
// program's exit status.
struct Event {
  enum class Kind { Key, ClockTick, WindowHidden, Stop } kind = Kind::Key;
  KeyEvent key = KeyEvent::F1;
  int exitStatus = 0;
  bool operator==(const Event&) const = default;
};

}  // namespace lap
