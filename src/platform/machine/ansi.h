#pragma once
#include <string_view>

namespace lap {

class Display;

// Writes a text file with ANSI escape sequences to the screen, as the "type" command of the
// original machine did through its ANSI driver: CP437 characters, colours (bright, blink,
// background), cursor moves and positions, clearing the screen and the rest of a line; a
// Ctrl+Z ends the text.
void renderAnsi(std::string_view bytes, Display& display);

}  // namespace lap
