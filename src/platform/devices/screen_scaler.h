#pragma once
#include <cstdint>
#include <vector>

namespace lap {

// A rectangle of pixels: x, y and the width and height.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// The smallest rectangle that holds every pixel in which two pictures differ.
PixelRect differingArea(const uint32_t* a, const uint32_t* b, int width, int height);

// Scales a picture of 32-bit pixels to an area of any size with sharp pixels: an output pixel
// that lies inside one source pixel takes its colour, and one that straddles the border of two
// is blended by how much of it lies on each side. Only the output that depends on a changed
// part of the source needs to be made again.
class ScreenScaler {
 public:
  ScreenScaler(int sourceWidth, int sourceHeight);
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // The output pixels that a changed source rectangle affects.
  PixelRect affected(const PixelRect& changed) const;
  // Writes the given output rectangle from the source into `out`, whose rows are `pitch`
  // pixels apart and whose first pixel is the output's (0, 0).
  void scale(const uint32_t* source, const PixelRect& output, uint32_t* out, int pitch) const;

 private:
  // For one output pixel along an axis: the source pixel it starts in and how much of the
  // next one it covers, in 256ths.
  struct Tap {
    int first = 0;
    int nextWeight = 0;
  };
  static std::vector<Tap> taps(int source, int output);
  static int firstAffected(const std::vector<Tap>& taps, int sourceIndex);
  static int lastAffected(const std::vector<Tap>& taps, int sourceIndex);

  int sourceWidth_, sourceHeight_;
  int width_ = 0, height_ = 0;
  std::vector<Tap> columns_, rows_;
};

}  // namespace lap
