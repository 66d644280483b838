#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/devices/screen_scaler.h"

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

// The smallest window: 640 x 350 needs that much across, and the picture at 4:3 that much down.
constexpr PixelSize kSmallestWindow{640, 480};

// A window of a kept size on a desktop: never smaller than 640 x 480 nor larger than the usable area.
PixelSize keptWindowSize(PixelSize kept, PixelSize usable);

// The display (its index in `displays`, their usable areas) on which a window at this place can be
// reached: where the middle of its top edge, where a title bar is, lies; none when it lies on none.
std::optional<size_t> displayReaching(int x, int y, PixelSize size, const std::vector<PixelRect>& displays);

// The first window when no scale is asked for: the picture's shape at about nine tenths of the
// usable desktop area, in steps of 40 x 30 pixels (64 x 35 with square pixels), never so large
// that the window with its frame leaves the area, and never smaller than at scale 1.
PixelSize firstWindowSize(PixelSize usable, PixelSize frame, bool squarePixels);

}  // namespace lap
