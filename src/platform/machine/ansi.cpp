/*
 * Draws text that carries ANSI escape sequences onto a Display in a single pass over the bytes.
 * renderAnsi keeps colour attributes and a saved cursor position in a local AnsiState that lasts
 * only for one call. Each "ESC[" sequence is parsed into numeric parameters and a command letter.
 * "m" goes through selectGraphicRendition and then applyColours, and the other commands move the
 * cursor or clear. Every other byte is either a control character handled here or printed through
 * Display::printText.
 */
#include "platform/machine/ansi.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/machine/display.h"

namespace lap {

namespace {

// Indexed by an SGR colour number minus 30 (foreground) or minus 40 (background); the result is
// the colour number handed to Display::setTextColour.
constexpr int kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Attributes carry from one sequence to the next within one renderAnsi call; savedRow and
// savedColumn hold the position stored by "ESC[s" for "ESC[u".
struct AnsiState {
  int foreground = 7;
  int background = 0;
  bool bright = false;
  bool blink = false;
  bool reverse = false;
  int savedRow = 1;
  int savedColumn = 1;
};

// Bright adds 8 before the reverse swap, so bright reverse white gives foreground 0 on background
// 15. Blink adds 16 after the swap, and Display treats foregrounds of 16 and above as blinking.
void applyColours(const AnsiState& s, Display& display) {
  int fg = s.foreground + (s.bright ? 8 : 0);
  int bg = s.background;
  if (s.reverse) std::swap(fg, bg);
  display.setTextColour(fg + (s.blink ? 16 : 0), bg);
}

void selectGraphicRendition(const std::vector<int>& params, AnsiState& s) {
  if (params.empty()) {
    // An empty list, as in "ESC[m", resets like parameter 0; the saved cursor position survives
    // either reset.
    s = AnsiState{7, 0, false, false, false, s.savedRow, s.savedColumn};
    return;
  }
  // Parameters apply left to right, so "ESC[0;1;31m" resets, then sets bright, then sets the
  // foreground; unknown numbers are ignored.
  for (int p : params) {
    if (p == 0) s = AnsiState{7, 0, false, false, false, s.savedRow, s.savedColumn};
    else if (p == 1) s.bright = true;
    else if (p == 5 || p == 6) s.blink = true;
    else if (p == 7) s.reverse = true;
    else if (p == 22) s.bright = false;
    else if (p == 25) s.blink = false;
    else if (p == 27) s.reverse = false;
    else if (p >= 30 && p <= 37) s.foreground = kAnsiToPc[p - 30];
    else if (p >= 40 && p <= 47) s.background = kAnsiToPc[p - 40];
  }
}

// Blanks from the cursor to the last column in the current colours, then returns the cursor, since
// printText moves it. A cursor one past the last column prints nothing.
void clearToLineEnd(Display& display) {
  const int row = display.textRow();
  const int column = display.textColumn();
  if (column <= kTextColumns)
    display.printText(std::string(static_cast<size_t>(kTextColumns - column + 1), ' '));
  display.moveTo(row, column);
}

}  // namespace

void renderAnsi(std::string_view bytes, Display& display) {
  AnsiState state;
  applyColours(state, display);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == 0x1A) break;
    // Only ESC followed by '[' starts a sequence; a lone ESC falls through and is printed as a
    // character.
    if (c == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      std::vector<int> params;
      // -1 means no digits yet, so an empty field between semicolons becomes 0, and a missing last
      // field adds nothing.
      int value = -1;
      size_t j = i + 2;
      for (; j < bytes.size(); ++j) {
        const char d = bytes[j];
        if (d >= '0' && d <= '9') {
          // Capped at 9999 so a long run of digits cannot overflow.
          value = std::min(9999, std::max(0, value) * 10 + (d - '0'));
        } else if (d == ';') {
          params.push_back(std::max(0, value));
          value = -1;
        } else if (d == '?' || d == '=') {
          continue;
        } else {
          break;
        }
      }
      if (value >= 0) params.push_back(value);
      // A sequence cut off by the end of the text stops rendering without a command.
      if (j >= bytes.size()) break;
      const char command = bytes[j];
      i = j;
      // Zero or absent parameters take the fallback, so "ESC[0A" moves up one row, just as "ESC[A"
      // does.
      auto param = [&](size_t k, int fallback) {
        return k < params.size() && params[k] > 0 ? params[k] : fallback;
      };
      const int row = display.textRow();
      // The column can sit one past the last column after printing there; it is clamped so
      // relative moves and "ESC[s" start from a real column.
      const int column = std::min(display.textColumn(), kTextColumns);
      switch (command) {
        case 'm': selectGraphicRendition(params, state); applyColours(state, display); break;
        case 'H':
        case 'f': display.moveTo(param(0, 1), param(1, 1)); break;
        case 'A': display.moveTo(row - param(0, 1), column); break;
        case 'B': display.moveTo(row + param(0, 1), column); break;
        case 'C': display.moveTo(row, column + param(0, 1)); break;
        case 'D': display.moveTo(row, column - param(0, 1)); break;
        case 'J':
          display.clearScreen();
          display.moveTo(1, 1);
          break;
        case 'K': clearToLineEnd(display); break;
        case 's': state.savedRow = row; state.savedColumn = column; break;
        case 'u': display.moveTo(state.savedRow, state.savedColumn); break;
        default: break;
      }
      continue;
    }
    switch (c) {
      case '\r': display.moveTo(display.textRow(), 1); break;
      case '\n': display.newLine(); break;
      case '\t': {
        const int column = std::min(display.textColumn(), kTextColumns);
        // Tab stops fall every 8 columns: column 10 gives ((9/8)+1)*8+1 = 17, so seven spaces are
        // printed. At the last column nothing is printed.
        const int next = std::min(kTextColumns, ((column - 1) / 8 + 1) * 8 + 1);
        display.printText(std::string(static_cast<size_t>(next - column), ' '));
        break;
      }
      case 0x07: break;
      default: display.printText(std::string(1, static_cast<char>(c))); break;
    }
  }
  // The colours are reset to 7 on 0 after the text, whatever it set, even when a Ctrl+Z ended it.
  display.setTextColour(7, 0);
}

}  // namespace lap
