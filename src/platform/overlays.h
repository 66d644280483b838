#pragma once
#include <cstdint>
#include <functional>

#include "platform/machine.h"

namespace lap {

// Draws over a 640 x 350 picture what the front ends show above the screen: the blinking cursor
// of a line being typed (while blinkOn) and the mouse pointer (while it is shown). `ink` gives
// the pixel of a palette colour in the picture's own format.
void drawOverlays(const Machine& machine, uint32_t* pixels, bool blinkOn, const std::function<uint32_t(int)>& ink);

}  // namespace lap
