#pragma once
#include <cstddef>

namespace lap {

// Keys as the program reads them: one character, or an extended key (character 0 + scan code).
namespace scan {
constexpr int kF1 = 59;  // F1-F10 are 59-68
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPageUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPageDown = 81;
constexpr int kInsert = 82;
constexpr int kDelete = 83;
}  // namespace scan

struct KeyPress {
  bool extended = false;
  int code = 0;  // the character code, or the scan code of an extended key
  bool operator==(const KeyPress&) const = default;
  // Whether this is the key of a character.
  constexpr bool is(char c) const { return !extended && code == static_cast<unsigned char>(c); }
};

// The keys the program names.
namespace key {
constexpr KeyPress kCtrlA{false, 1};
constexpr KeyPress kBackspace{false, 8};
constexpr KeyPress kEnter{false, 13};
constexpr KeyPress kCtrlQ{false, 17};
constexpr KeyPress kEscape{false, 27};
constexpr KeyPress kHome{true, scan::kHome};
constexpr KeyPress kUp{true, scan::kUp};
constexpr KeyPress kPageUp{true, scan::kPageUp};
constexpr KeyPress kLeft{true, scan::kLeft};
constexpr KeyPress kRight{true, scan::kRight};
constexpr KeyPress kEnd{true, scan::kEnd};
constexpr KeyPress kDown{true, scan::kDown};
constexpr KeyPress kPageDown{true, scan::kPageDown};
constexpr KeyPress kInsert{true, scan::kInsert};
constexpr KeyPress kDelete{true, scan::kDelete};
}  // namespace key

// One input as it came from the player: a key, a press of a mouse button where the pointer
// was, or the wheel turned (notches: positive towards the player, down the page).
struct InputEvent {
  enum class Kind { Key, Button, Wheel };
  Kind kind = Kind::Key;
  KeyPress key;
  bool left = true;
  int x = 0, y = 0;
  int notches = 0;
};

// Input waits in one queue in the order it came; a storm beyond this is dropped (and said so).
constexpr size_t kInputQueueSize = 256;

}  // namespace lap
