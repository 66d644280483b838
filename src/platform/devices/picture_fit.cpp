/*
 * Places the 640 x 350 screen centred in an area. The picture is either stretched to the monitor's
 * shape or drawn at whole output pixels per screen pixel. fitPicture searches the whole multiples
 * and falls back to sharpPicture, and both end in centred.
 */
#include "platform/devices/picture_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/machine/display.h"

namespace lap {

namespace {

// On the original monitor the screen filled a 4:3 picture: each pixel 480/350 times as tall as wide.
constexpr double kMonitorAspect = 4.0 / 3.0;
// The allowed error in a pixel's height-to-width ratio, as a share of the ratio sought.
constexpr double kWholeShapeTolerance = 0.1;

PixelRect centred(int areaWidth, int areaHeight, int width, int height) {
  // The size is at least 1, so an empty area still gives a rectangle that is not empty.
  return PixelRect{(areaWidth - width) / 2, (areaHeight - height) / 2, std::max(1, width), std::max(1, height)};
}

PixelRect sharpPicture(int areaWidth, int areaHeight, bool squarePixels) {
  const double aspect = squarePixels ? double(kScreenWidth) / kScreenHeight : kMonitorAspect;
  // The picture fits the width first and, if that is too tall, the height. Example: a 1920 x 1080
  // area at 4:3 gives 1440 rows; that is over 1080, so 1080 x 1440 becomes 1440 x 1080.
  int width = areaWidth, height = static_cast<int>(std::lround(areaWidth / aspect));
  if (height > areaHeight) {
    height = areaHeight;
    width = static_cast<int>(std::lround(areaHeight * aspect));
  }
  return centred(areaWidth, areaHeight, width, height);
}

}  // namespace

PixelRect fitPicture(int areaWidth, int areaHeight, bool squarePixels, Scaling scaling) {
  const int across = areaWidth / kScreenWidth, down = areaHeight / kScreenHeight;
  if (scaling == Scaling::Sharp || across < 1 || down < 1) return sharpPicture(areaWidth, areaHeight, squarePixels);
  // A pixel's height over its width: 480/350 at 4:3.
  const double shape = squarePixels ? 1.0 : kScreenWidth / kMonitorAspect / kScreenHeight;
  int bestAcross = 0, bestDown = 0;
  for (int a = 1; a <= across; ++a) {
    for (int b = 1; b <= down; ++b) {
      // With a target of 480/350 ≈ 1.371, 2 across and 3 down gives 1.5, which is 0.129 off and
      // within 0.137. 1 across and 1 down is 0.371 off and fails.
      if (std::fabs(double(b) / a - shape) > kWholeShapeTolerance * shape) continue;
      // The largest area wins, and a tie keeps the one found first.
      if (a * b > bestAcross * bestDown) {
        bestAcross = a;
        bestDown = b;
      }
    }
  }
  // If no multiple comes close enough, the largest equal multiple both ways is used.
  if (bestAcross == 0) bestAcross = bestDown = std::min(across, down);
  return centred(areaWidth, areaHeight, bestAcross * kScreenWidth, bestDown * kScreenHeight);
}

}  // namespace lap
