#include "platform/devices/screen_scaler.h"

#include <algorithm>

namespace lap {

namespace {

// a + (b - a) * weight / 256 on each of the four 8-bit channels; exactly a when the weight is 0
// or b equals a. Without branches, so that a loop of it runs on vector instructions.
uint32_t mix(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  const uint32_t redBlue = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
  const uint32_t alphaGreen = (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
  return redBlue | alphaGreen;
}

}  // namespace

PixelRect differingArea(const uint32_t* a, const uint32_t* b, int width, int height) {
  int top = -1, bottom = -1, left = width, right = -1;
  for (int y = 0; y < height; ++y) {
    const uint32_t* rowA = a + static_cast<size_t>(y) * width;
    const uint32_t* rowB = b + static_cast<size_t>(y) * width;
    if (std::equal(rowA, rowA + width, rowB)) continue;
    if (top < 0) top = y;
    bottom = y;
    int x = 0;
    while (rowA[x] == rowB[x]) ++x;
    left = std::min(left, x);
    x = width - 1;
    while (rowA[x] == rowB[x]) --x;
    right = std::max(right, x);
  }
  if (top < 0) return {};
  return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

ScreenScaler::ScreenScaler(int sourceWidth, int sourceHeight)
    : sourceWidth_(sourceWidth), sourceHeight_(sourceHeight) {}

std::vector<ScreenScaler::Tap> ScreenScaler::taps(int source, int output) {
  std::vector<Tap> result(static_cast<size_t>(std::max(0, output)));
  for (int o = 0; o < output; ++o) {
    Tap& tap = result[static_cast<size_t>(o)];
    if (output < source) {
      // Fewer output pixels than source pixels: the one under the output pixel's centre.
      tap.first = static_cast<int>((2LL * o + 1) * source / (2LL * output));
      continue;
    }
    // The output pixel spans source [o * S / N, (o + 1) * S / N): at most two source pixels.
    tap.first = static_cast<int>(static_cast<long long>(o) * source / output);
    const long long beyond = static_cast<long long>(o + 1) * source - static_cast<long long>(tap.first + 1) * output;
    if (beyond > 0 && tap.first + 1 < source)
      tap.nextWeight = static_cast<int>((beyond * 256 + source / 2) / source);
  }
  return result;
}

void ScreenScaler::resize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  columns_ = taps(sourceWidth_, width_);
  rows_ = taps(sourceHeight_, height_);
}

int ScreenScaler::firstAffected(const std::vector<Tap>& taps, int sourceIndex) {
  for (size_t o = 0; o < taps.size(); ++o) {
    const Tap& tap = taps[o];
    if (tap.first >= sourceIndex || (tap.first + 1 == sourceIndex && tap.nextWeight > 0)) return static_cast<int>(o);
  }
  return static_cast<int>(taps.size());
}

int ScreenScaler::lastAffected(const std::vector<Tap>& taps, int sourceIndex) {
  for (size_t o = taps.size(); o-- > 0;) {
    const Tap& tap = taps[o];
    if (tap.first <= sourceIndex) return static_cast<int>(o);
  }
  return -1;
}

PixelRect ScreenScaler::affected(const PixelRect& changed) const {
  if (changed.empty()) return {};
  const int x0 = firstAffected(columns_, changed.x), x1 = lastAffected(columns_, changed.x + changed.width - 1);
  const int y0 = firstAffected(rows_, changed.y), y1 = lastAffected(rows_, changed.y + changed.height - 1);
  return PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void ScreenScaler::scale(const uint32_t* source, const PixelRect& output, uint32_t* out, int pitch) const {
  const int x0 = std::max(0, output.x), x1 = std::min(width_, output.x + output.width);
  const int y0 = std::max(0, output.y), y1 = std::min(height_, output.y + output.height);
  if (x0 >= x1 || y0 >= y1) return;
  const size_t span = static_cast<size_t>(x1 - x0);
  // Source rows scaled across, two at a time (a row and the one below it are told apart by
  // their parity); each is made once however many output rows use it.
  std::vector<uint32_t> across(2 * span);
  int acrossRow[2] = {-1, -1};
  auto scaledAcross = [&](int sourceRow) -> const uint32_t* {
    uint32_t* line = across.data() + (sourceRow & 1) * span;
    if (acrossRow[sourceRow & 1] == sourceRow) return line;
    acrossRow[sourceRow & 1] = sourceRow;
    const uint32_t* from = source + static_cast<size_t>(sourceRow) * sourceWidth_;
    // A column's weight is 0 where it lies inside one pixel, and mixing with a weight of 0 gives
    // that pixel exactly: no branch is needed.
    for (int x = x0; x < x1; ++x) {
      const Tap& column = columns_[static_cast<size_t>(x)];
      const int next = column.first + (column.nextWeight > 0);
      line[x - x0] = mix(from[column.first], from[next], static_cast<uint32_t>(column.nextWeight));
    }
    return line;
  };
  const uint32_t* previous = nullptr;
  const Tap* previousTap = nullptr;
  for (int y = y0; y < y1; ++y) {
    const Tap& row = rows_[static_cast<size_t>(y)];
    uint32_t* line = out + static_cast<size_t>(y) * pitch + x0;
    if (previousTap && row.first == previousTap->first && row.nextWeight == previousTap->nextWeight) {
      std::copy_n(previous, span, line);
    } else {
      const uint32_t* upper = scaledAcross(row.first);
      if (row.nextWeight == 0) {
        std::copy_n(upper, span, line);
      } else {
        const uint32_t* lower = scaledAcross(row.first + 1);
        const auto weight = static_cast<uint32_t>(row.nextWeight);
        for (size_t x = 0; x < span; ++x) line[x] = mix(upper[x], lower[x], weight);
      }
    }
    previous = line;
    previousTap = &row;
  }
}

}  // namespace lap
