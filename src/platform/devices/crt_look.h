#pragma once
#include <cstdint>
#include <vector>

#include "platform/devices/screen_scaler.h"

namespace lap {

// The look of a CRT monitor over the sharp picture: its 350 scanlines, each a lit band with a dark
// gap below it, and the phosphor's glow, a soft light that spreads from lit pixels into the dark
// around them. The window multiplies the picture by the scanlines and adds the glow.

// A scanline's gap is the lower half of its line and leaves this much of the light, in 256ths.
constexpr double kScanlineGapStart = 0.5;
constexpr int kScanlineGapShade = 120;
// Rows per line below which no line can be told apart.
constexpr double kFewestRowsPerLine = 1.5;
// How bright the glow is against the picture it comes from, in 256ths.
constexpr int kGlowStrength = 80;

// How bright each output row of a picture `height` rows tall is left by the scanlines of a screen
// of `lines` lines (255: as it is): each line has the rows nearest its own share of the height,
// the upper half of them lit, the lower half in the gap, a row across both in between by how much
// of it lies in each. Fewer rows than one and a half a line cannot show the lines apart: the rows
// then all take the mean.
std::vector<uint8_t> scanlineShades(int height, int lines);

// The glow of a picture of 32-bit pixels: each pixel blurred over its neighbours (a few pixels
// across, fewer down, as the screen's pixels are taller than wide) and dimmed to a soft light. It
// is made again only where the picture changed, and the same there as made whole.
class CrtGlow {
 public:
  // How far the glow reaches from a pixel, in screen pixels.
  static constexpr int kReachAcross = 3;
  static constexpr int kReachDown = 2;

  CrtGlow(int width, int height);
  // Makes the glow again from `picture` where the changed rectangle of it reaches; returns the
  // rectangle of the glow that was made again (the changed one grown by the reach).
  PixelRect update(const uint32_t* picture, const PixelRect& changed);
  // The glow, one 32-bit pixel for each picture pixel (opaque; black where nothing glows).
  const uint32_t* pixels() const { return glow_.data(); }

 private:
  int width_, height_;
  std::vector<uint16_t> across_;  // the picture blurred across, three channels a pixel
  std::vector<uint32_t> glow_;
};

}  // namespace lap
