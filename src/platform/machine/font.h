#pragma once
#include <cstdint>

namespace lap {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 14;

// The 256 glyphs of code page 437 from the VGA 8 x 14 font; bit 7 of a row is the leftmost pixel.
extern const uint8_t kFontGlyphs[256][14];

}  // namespace lap
