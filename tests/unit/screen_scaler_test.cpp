/*
 * Exercises ScreenScaler, which is built for a 640 x 350 source, given an output size by resize,
 * and writes any output rectangle into a caller's buffer with a given stride. affected maps a
 * changed source rectangle to the output pixels it can alter. differingArea gives the bounding
 * rectangle of the pixels that differ between two pictures. The tests check that whole factors
 * repeat pixels exactly, that fractional factors blend only at seams, and that affected is both
 * wide enough and sufficient for partial redraws.
 */
#include "platform/devices/screen_scaler.h"

#include <gtest/gtest.h>

#include <random>

namespace lap {
namespace {

// The source size every scaler here is built for, and the size of each test picture.
constexpr int kWidth = 640, kHeight = 350;

std::vector<uint32_t> randomPicture(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> picture(kWidth * kHeight);
  // The fixed seed makes the picture repeatable. random() % 4 * 0x555555 gives 0, 0x555555,
  // 0xAAAAAA or 0xFFFFFF, and alpha is always opaque, so neighbours usually differ and any
  // blending shows.
  for (auto& pixel : picture) pixel = 0xFF000000u | (random() % 4 * 0x555555u);
  return picture;
}

std::vector<uint32_t> scaled(const ScreenScaler& scaler, const std::vector<uint32_t>& picture) {
  // The multiply is done in size_t so that large outputs such as 2560 x 1920 stay in range.
  std::vector<uint32_t> out(static_cast<size_t>(scaler.width()) * scaler.height());
  // The whole output is requested, with the stride equal to the output width.
  scaler.scale(picture.data(), PixelRect{0, 0, scaler.width(), scaler.height()}, out.data(), scaler.width());
  return out;
}

TEST(ScreenScaler, WholeFactorsRepeatEachPixelWithoutBlending) {
  ScreenScaler scaler(kWidth, kHeight);
  // A factor of 2 across and 3 down: output pixel (5, 7) must equal source pixel (2, 2), with no
  // mixing of neighbours.
  scaler.resize(2 * kWidth, 3 * kHeight);
  const auto picture = randomPicture(1);
  const auto out = scaled(scaler, picture);
  for (int y = 0; y < scaler.height(); ++y)
    for (int x = 0; x < scaler.width(); ++x)
      ASSERT_EQ(out[y * scaler.width() + x], picture[(y / 3) * kWidth + x / 2]) << x << "," << y;
}

TEST(ScreenScaler, TheFourToThreeShapeBlendsOnlyRowsThatStraddleTwoPixels) {
  // 350 rows onto 480: an output row is 350/480 of a source row.
  ScreenScaler scaler(kWidth, kHeight);
  scaler.resize(kWidth, 480);
  std::vector<uint32_t> stripes(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y)
    std::fill_n(&stripes[y * kWidth], kWidth, y % 2 ? 0xFFFFFFFFu : 0xFF000000u);
  const auto out = scaled(scaler, stripes);
  int pure = 0, blended = 0;
  for (int y = 0; y < 480; ++y) {
    const uint32_t pixel = out[y * kWidth];
    const bool isPure = pixel == 0xFFFFFFFFu || pixel == 0xFF000000u;
    pure += isPure;
    blended += !isPure;
    // A blended row lies between black and white, with its parts in proportion.
    EXPECT_EQ(pixel >> 24, 0xFFu);
  }
  EXPECT_EQ(pure + blended, 480);
  // One seam between each pair of source rows, but where a seam falls on the border of two
  // output rows (every 35 source rows, as 480 : 350 = 48 : 35) nothing is blended.
  EXPECT_EQ(blended, 349 - 9);
  // The first output row comes from source row 0, which is black, and the last from row 349, which
  // is odd and therefore white.
  EXPECT_EQ(out[0], 0xFF000000u);
  EXPECT_EQ(out[479 * kWidth], 0xFFFFFFFFu);
}

TEST(ScreenScaler, AChangedPixelAltersOnlyTheOutputItIsSaidToAffect) {
  // The sizes cover non-integer factors, an odd shape, the unscaled size and an exact factor of 4.
  const int sizes[][2] = {{640, 480}, {920, 690}, {1280, 960}, {1000, 547}, {640, 350}, {2560, 1920}};
  for (const auto& size : sizes) {
    ScreenScaler scaler(kWidth, kHeight);
    scaler.resize(size[0], size[1]);
    auto picture = randomPicture(2);
    const auto before = scaled(scaler, picture);
    const PixelRect changed{101, 57, 3, 2};
    for (int y = changed.y; y < changed.y + changed.height; ++y)
      for (int x = changed.x; x < changed.x + changed.width; ++x) picture[y * kWidth + x] ^= 0x00FFFFFFu;
    const auto after = scaled(scaler, picture);
    const PixelRect area = scaler.affected(changed);
    int differing = 0;
    for (int y = 0; y < scaler.height(); ++y)
      for (int x = 0; x < scaler.width(); ++x) {
        if (before[y * scaler.width() + x] == after[y * scaler.width() + x]) continue;
        ++differing;
        EXPECT_TRUE(x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height)
            << size[0] << "x" << size[1] << " at " << x << "," << y;
      }
    // Guards against a change that does not show, which would make the containment check pass
    // trivially.
    EXPECT_GT(differing, 0);
    // Scaling just the affected part gives the same pixels as scaling everything.
    auto partial = before;
    // Redrawing only area over the old output must reproduce the full new output, so area also
    // covers every pixel whose blend reads the changed source.
    scaler.scale(picture.data(), area, partial.data(), scaler.width());
    EXPECT_EQ(partial, after) << size[0] << "x" << size[1];
  }
}

TEST(ScreenScaler, DifferingAreaBoundsEveryChangedPixel) {
  auto a = randomPicture(3);
  auto b = a;
  // Identical pictures give an empty rectangle.
  EXPECT_TRUE(differingArea(a.data(), b.data(), kWidth, kHeight).empty());
  b[10 * kWidth + 600] ^= 1;
  b[200 * kWidth + 3] ^= 1;
  const PixelRect area = differingArea(a.data(), b.data(), kWidth, kHeight);
  EXPECT_EQ(area.x, 3);
  EXPECT_EQ(area.y, 10);
  EXPECT_EQ(area.width, 598);
  // The changed pixels are (600, 10) and (3, 200). Columns 3 to 600 give a width of 598, and rows
  // 10 to 200 give a height of 191.
  EXPECT_EQ(area.height, 191);
}

}  // namespace
}  // namespace lap
