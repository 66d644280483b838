#pragma once

namespace lap {

// A size in pixels: a window, a desktop area or a window frame's share of it.
struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// The window that shows the 640 x 350 screen `scale` whole times across, at the monitor's 4:3
// or, with square pixels, at 640 x 350.
PixelSize scaledWindowSize(int scale, bool squarePixels);

// The first window when no scale is asked for: the picture's shape at about nine tenths of the
// usable desktop area, in steps of 40 x 30 pixels (64 x 35 with square pixels), never so large
// that the window with its frame leaves the area, and never smaller than at scale 1.
PixelSize firstWindowSize(PixelSize usable, PixelSize frame, bool squarePixels);

}  // namespace lap
