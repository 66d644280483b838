#include "platform/devices/crt_look.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lap {

namespace {

// The glow's weights across and down (binomial, so it is smooth and sums to a power of two).
constexpr std::array<int, 2 * CrtGlow::kReachAcross + 1> kAcross = {1, 6, 15, 20, 15, 6, 1};
constexpr std::array<int, 2 * CrtGlow::kReachDown + 1> kDown = {1, 4, 6, 4, 1};
constexpr int kAcrossShift = 6, kDownShift = 4;

// How much of [from, to) of a line (0 its top, 1 its bottom) lies in its gap.
double gapIn(double from, double to) { return std::max(0.0, to - std::max(from, kScanlineGapStart)); }

}  // namespace

std::vector<uint8_t> scanlineShades(int height, int lines) {
  std::vector<uint8_t> shades(static_cast<size_t>(std::max(0, height)));
  if (height <= 0 || lines <= 0) return shades;
  // 255 leaves a pixel as it is.
  const auto shadeOf = [](double gapShare) {
    return static_cast<uint8_t>(std::min(255L, std::lround(256 - gapShare * (256 - kScanlineGapShade))));
  };
  if (height < kFewestRowsPerLine * lines) {
    std::fill(shades.begin(), shades.end(), shadeOf(1 - kScanlineGapStart));
    return shades;
  }
  // Each line takes the rows the sharp picture gives it, shared out among its lit band and its gap.
  const auto rowOf = [height, lines](int line) { return static_cast<int>(std::lround(double(line) * height / lines)); };
  for (int line = 0; line < lines; ++line) {
    const int first = rowOf(line), rows = rowOf(line + 1) - first;
    for (int i = 0; i < rows; ++i)
      shades[static_cast<size_t>(first + i)] = shadeOf(gapIn(double(i) / rows, double(i + 1) / rows) * rows);
  }
  return shades;
}

CrtGlow::CrtGlow(int width, int height)
    : width_(width), height_(height), across_(static_cast<size_t>(width) * height * 3), glow_(static_cast<size_t>(width) * height, 0xFF000000u) {}

PixelRect CrtGlow::update(const uint32_t* picture, const PixelRect& changed) {
  if (changed.empty()) return {};
  const int x0 = std::max(0, changed.x - kReachAcross), x1 = std::min(width_, changed.x + changed.width + kReachAcross);
  const int rows0 = std::max(0, changed.y), rows1 = std::min(height_, changed.y + changed.height);
  const int y0 = std::max(0, changed.y - kReachDown), y1 = std::min(height_, changed.y + changed.height + kReachDown);
  if (x0 >= x1 || y0 >= y1) return {};
  // Across, on the changed rows: every pixel whose blur takes in a changed one.
  for (int y = rows0; y < rows1; ++y) {
    const uint32_t* row = picture + static_cast<size_t>(y) * width_;
    uint16_t* out = across_.data() + (static_cast<size_t>(y) * width_ + x0) * 3;
    for (int x = x0; x < x1; ++x, out += 3) {
      int red = 0, green = 0, blue = 0;
      for (int k = -kReachAcross; k <= kReachAcross; ++k) {
        if (x + k < 0 || x + k >= width_) continue;
        const uint32_t pixel = row[x + k];
        const int weight = kAcross[static_cast<size_t>(k + kReachAcross)];
        red += weight * static_cast<int>((pixel >> 16) & 0xFF);
        green += weight * static_cast<int>((pixel >> 8) & 0xFF);
        blue += weight * static_cast<int>(pixel & 0xFF);
      }
      out[0] = static_cast<uint16_t>(red);
      out[1] = static_cast<uint16_t>(green);
      out[2] = static_cast<uint16_t>(blue);
    }
  }
  // Down, on every row that takes in a changed one, dimmed to the glow's strength.
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      uint32_t sum[3] = {0, 0, 0};
      for (int k = -kReachDown; k <= kReachDown; ++k) {
        if (y + k < 0 || y + k >= height_) continue;
        const uint16_t* from = across_.data() + (static_cast<size_t>(y + k) * width_ + x) * 3;
        const auto weight = static_cast<uint32_t>(kDown[static_cast<size_t>(k + kReachDown)]);
        for (int c = 0; c < 3; ++c) sum[c] += weight * from[c];
      }
      const auto channel = [](uint32_t value) { return (value * static_cast<uint32_t>(kGlowStrength)) >> (kAcrossShift + kDownShift + 8); };
      glow_[static_cast<size_t>(y) * width_ + x] =
          0xFF000000u | channel(sum[0]) << 16 | channel(sum[1]) << 8 | channel(sum[2]);
    }
  }
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace lap
