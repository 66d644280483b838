#include "platform/devices/crt_look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace lap {
namespace {

constexpr int kWidth = 640, kHeight = 350;

TEST(Scanlines, EachLineIsALitBandAndADarkGap) {
  const struct {
    int height;
    std::vector<uint8_t> firstRows;
  } cases[] = {
      {700, {255, 120, 255, 120}},        // two rows a line: lit, gap
      {1050, {255, 188, 120, 255, 188}},  // three: lit, half in the gap, gap
      {350, {188, 188, 188}},             // one row a line, or too few: all the mean
      {500, {188, 188, 188}},
  };
  for (const auto& c : cases) {
    const auto shades = scanlineShades(c.height, kHeight);
    ASSERT_EQ(shades.size(), static_cast<size_t>(c.height));
    EXPECT_TRUE(std::equal(c.firstRows.begin(), c.firstRows.end(), shades.begin())) << c.height;
  }
}

// However many rows a line has, some lie wholly in its lit band and some wholly in its gap.
TEST(Scanlines, AnyHeightKeepsTheSameLight) {
  for (const int height : {690, 960, 1290, 1400}) {
    const auto shades = scanlineShades(height, kHeight);
    const double mean = std::accumulate(shades.begin(), shades.end(), 0.0) / height;
    EXPECT_NEAR(mean, 188, 1.5) << height;
    EXPECT_EQ(*std::min_element(shades.begin(), shades.end()), 120) << height;
    EXPECT_EQ(*std::max_element(shades.begin(), shades.end()), 255) << height;
  }
}

// The glow made again only where the picture changed is the glow made whole, borders included.
TEST(CrtGlow, MadeWhereThePictureChangedIsMadeWhole) {
  std::mt19937 random(7);
  std::vector<uint32_t> picture(kWidth * kHeight);
  for (auto& pixel : picture) pixel = 0xFF000000u | (random() % 4 * 0x555555u);
  CrtGlow glow(kWidth, kHeight);
  glow.update(picture.data(), {0, 0, kWidth, kHeight});
  const PixelRect changes[] = {{0, 0, 5, 3}, {630, 340, 10, 10}, {300, 100, 1, 1}, {40, 115, 35, 35}, {0, 200, kWidth, 2}};
  for (const PixelRect& changed : changes) {
    for (int y = changed.y; y < changed.y + changed.height; ++y)
      for (int x = changed.x; x < changed.x + changed.width; ++x) picture[y * kWidth + x] = 0xFF000000u | random();
    const PixelRect made = glow.update(picture.data(), changed);
    EXPECT_EQ(made.x, std::max(0, changed.x - CrtGlow::kReachAcross));
    EXPECT_EQ(made.y + made.height, std::min(kHeight, changed.y + changed.height + CrtGlow::kReachDown));
    CrtGlow whole(kWidth, kHeight);
    whole.update(picture.data(), {0, 0, kWidth, kHeight});
    ASSERT_TRUE(std::equal(glow.pixels(), glow.pixels() + kWidth * kHeight, whole.pixels()))
        << changed.x << "," << changed.y;
  }
}

TEST(CrtGlow, LightSpreadsAsFarAsItsReachAndNoFarther) {
  std::vector<uint32_t> picture(kWidth * kHeight, 0xFF000000u);
  for (int y = 100; y < 200; ++y)
    for (int x = 100; x < 300; ++x) picture[y * kWidth + x] = 0xFFFFFFFFu;
  CrtGlow glow(kWidth, kHeight);
  glow.update(picture.data(), {0, 0, kWidth, kHeight});
  const auto at = [&](int x, int y) { return glow.pixels()[y * kWidth + x]; };
  EXPECT_EQ(at(200, 150), 0xFF4F4F4Fu);  // inside: the picture dimmed to a soft light
  EXPECT_EQ(at(100 - CrtGlow::kReachAcross, 150), 0xFF010101u);
  EXPECT_EQ(at(100 - CrtGlow::kReachAcross - 1, 150), 0xFF000000u);
  EXPECT_GT(at(200, 200 + CrtGlow::kReachDown - 1) & 0xFF, 0u);
  EXPECT_EQ(at(200, 200 + CrtGlow::kReachDown), 0xFF000000u);
  // Falling off smoothly outside the edge, the same on either side.
  EXPECT_GT(at(99, 150) & 0xFF, at(98, 150) & 0xFF);
  EXPECT_EQ(at(99, 150), at(300, 150));
}

}  // namespace
}  // namespace lap
