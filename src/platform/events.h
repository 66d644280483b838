#pragma once
#include <array>
#include <functional>

namespace lap {

// The keys that act between the steps of whatever the flow is doing: F1-F10. Every other key
// waits in line until a wait reads it.
enum class KeyEvent { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10 };
constexpr int kKeyEventCount = 10;

// What the screen that waits acts on between steps: its function keys, the periodic clock tick
// and the window being hidden (minimised). A function key without a handler is read as input
// like any other key; a window hidden while nothing acts on it is forgotten.
struct ArmedEvents {
  std::array<std::function<void()>, kKeyEventCount> keys{};
  std::function<void()> clockTick;
  double clockPeriodSeconds = 0;
  std::function<void()> windowHidden;
  // The same, with one key left to the waits.
  ArmedEvents without(KeyEvent event) const {
    ArmedEvents armed = *this;
    armed.keys[static_cast<int>(event)] = nullptr;
    return armed;
  }
};

}  // namespace lap
