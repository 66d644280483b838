/*
 * Works out window sizes for the screen picture, each a whole number of steps that keep its shape
 * exactly. A size can come from a scale, from a kept size bounded by the desktop, or as a first
 * size taking most of the usable area. displayReaching finds which display holds a window.
 */
#include "platform/devices/window_size.h"

#include <algorithm>
#include <cmath>

#include "platform/machine/display.h"

namespace lap {

namespace {

// The window's share of the usable desktop area.
constexpr double kDesktopShare = 0.9;

// The smallest step by which the window grows while keeping the picture's shape exactly.
PixelSize step(bool squarePixels) { return squarePixels ? PixelSize{64, 35} : PixelSize{40, 30}; }

}  // namespace

PixelSize scaledWindowSize(int scale, bool squarePixels) {
  const PixelSize unit = step(squarePixels);
  // 640 divided by the step width, times the scale. Example: scale 2 at 4:3 is 16 * 2 = 32 steps,
  // giving 1280 x 960; with square pixels it is 20 steps, giving 1280 x 700.
  const int steps = kScreenWidth / unit.width * scale;
  return PixelSize{unit.width * steps, unit.height * steps};
}

PixelSize keptWindowSize(PixelSize kept, PixelSize usable) {
  // An area that could not be found does not bound the window.
  const auto fit = [](int length, int smallest, int room) {
    // The result is bounded by positive room and is never below the smallest window.
    return std::max(smallest, room > 0 ? std::min(length, room) : length);
  };
  return PixelSize{fit(kept.width, kSmallestWindow.width, usable.width),
                   fit(kept.height, kSmallestWindow.height, usable.height)};
}

std::optional<size_t> displayReaching(int x, int y, PixelSize size, const std::vector<PixelRect>& displays) {
  // The test point is the window's top-centre, and the first display in the list that holds it
  // wins.
  const int middle = x + size.width / 2;
  for (size_t i = 0; i < displays.size(); ++i) {
    const PixelRect& d = displays[i];
    if (middle >= d.x && middle < d.x + d.width && y >= d.y && y < d.y + d.height) return i;
  }
  return std::nullopt;
}

PixelSize firstWindowSize(PixelSize usable, PixelSize frame, bool squarePixels) {
  const PixelSize unit = step(squarePixels);
  // One step count of this size gives a window 640 pixels across.
  const int smallest = kScreenWidth / unit.width;
  const auto steps = [](int length, int unitLength) {
    return static_cast<int>(std::lround(kDesktopShare * length / unitLength));
  };
  // Example: a usable area of 1920 x 1080 at 4:3 gives min(43, 32) = 32 steps, or 1280 x 960.
  // Steps are then taken away while the picture plus the frame would overflow the area.
  int count = std::min(steps(usable.width, unit.width), steps(usable.height, unit.height));
  while (count > smallest &&
         (count * unit.width + frame.width > usable.width || count * unit.height + frame.height > usable.height))
    --count;
  // A desktop too small for 640 pixels across still gets the smallest whole window.
  count = std::max(count, smallest);
  return PixelSize{unit.width * count, unit.height * count};
}

}  // namespace lap
