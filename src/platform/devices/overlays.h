#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/machine/machine.h"
#include "platform/devices/screen_scaler.h"

namespace lap {

// Draws over a 640 x 350 picture what the front ends show above the screen: the blinking cursor
// of a line being typed (while blinkOn) and the mouse pointer (while it is shown). `ink` gives
// the pixel of a palette colour in the picture's own format.
void drawOverlays(const Machine& machine, uint32_t* pixels, bool blinkOn, const std::function<uint32_t(int)>& ink);

// Where drawOverlays draws the cursor of a typed line; nothing while it is not drawn.
std::optional<PixelRect> textCursorArea(const Display& screen, bool blinkOn);

// The pointer alone, its tip at (x, y) of a picture of the given size (pixels outside are left
// out), for a front end that shows it apart from the picture.
constexpr int kPointerWidth = 10;
constexpr int kPointerHeight = 16;
void drawPointer(uint32_t* pixels, int width, int height, int x, int y, const std::function<uint32_t(int)>& ink);

// A note of the front end's own over the bottom text row, as long as it shows: the text (CP437)
// in yellow on black across the whole row, cut at 80 characters.
void drawNote(uint32_t* pixels, std::string_view text, const std::function<uint32_t(int)>& ink);

}  // namespace lap
