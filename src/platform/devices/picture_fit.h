#pragma once
#include "formats/window_options.h"
#include "platform/devices/screen_scaler.h"

namespace lap {

// Where the 640 x 350 picture lies in an area of the given size (a window's surface, a screen),
// centred: with sharp scaling at the monitor's 4:3 (or, with square pixels, at 640 x 350) as
// large as the area allows; with whole scaling at a whole number of output pixels for each
// screen pixel across and down, the largest picture whose pixels' shape is within a tenth of
// the 4:3 one (square pixels: the same number both ways), else the largest with square pixels.
// An area smaller than the screen takes the sharp picture.
PixelRect fitPicture(int areaWidth, int areaHeight, bool squarePixels, Scaling scaling);

}  // namespace lap
