// Test tool: reads the text of a 640 x 350 screen picture taken from the real window, by
// matching every 8 x 14 cell against the font's glyphs. Input: raw RGB bytes (640 x 350 x 3) on
// standard input; output: 25 lines of 80 characters (UTF-8), "?" where a cell is no glyph.
// Pixels that are not black are ink, so text on a black background reads back exactly.
#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>
#include <string>

#include "formats/cp437.h"
#include "platform/machine/display.h"
#include "platform/machine/font.h"

int main() {
  using namespace lap;
  const std::string raw((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  if (raw.size() != static_cast<size_t>(kScreenWidth) * kScreenHeight * 3) {
    std::fprintf(stderr, "screen_text: expected %d x %d RGB bytes, got %zu\n", kScreenWidth, kScreenHeight, raw.size());
    return 2;
  }
  // Every glyph by its look; where two look alike, the lower code (plain ASCII first) stands.
  using GlyphBits = std::array<uint8_t, kGlyphHeight>;
  std::map<GlyphBits, char> glyphs;
  for (int code = 255; code >= 1; --code) {
    GlyphBits look;
    std::copy_n(kFontGlyphs[code], kGlyphHeight, look.begin());
    glyphs[look] = static_cast<char>(code);
  }
  glyphs[GlyphBits{}] = ' ';
  for (int row = 0; row < kTextRows; ++row) {
    std::string line;
    for (int column = 0; column < kTextColumns; ++column) {
      GlyphBits bits{};
      for (int y = 0; y < kGlyphHeight; ++y)
        for (int x = 0; x < kGlyphWidth; ++x) {
          const size_t at = (static_cast<size_t>(row * kGlyphHeight + y) * kScreenWidth + column * kGlyphWidth + x) * 3;
          if (raw[at] || raw[at + 1] || raw[at + 2]) bits[y] |= static_cast<uint8_t>(0x80 >> x);
        }
      const auto found = glyphs.find(bits);
      line += found == glyphs.end() ? '?' : found->second;
    }
    std::cout << cp437ToUtf8(line) << '\n';
  }
  return 0;
}
