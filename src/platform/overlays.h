#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/machine.h"
#include "platform/screen_scaler.h"

namespace lap {

// Draws over a 640 x 350 picture what the front ends show above the screen: the blinking cursor
// of a line being typed (while blinkOn) and the mouse pointer (while it is shown). `ink` gives
// the pixel of a palette colour in the picture's own format.
void drawOverlays(const Machine& machine, uint32_t* pixels, bool blinkOn, const std::function<uint32_t(int)>& ink);

// Where drawOverlays draws the cursor of a typed line (nothing while it is not drawn) and the
// pointer (at the pointer's place, within the screen), so a front end can show only those parts.
std::optional<PixelRect> textCursorArea(const Display& screen, bool blinkOn);
PixelRect pointerArea(int x, int y);

}  // namespace lap
