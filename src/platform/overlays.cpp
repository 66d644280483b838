#include "platform/overlays.h"

#include <algorithm>
#include <string_view>

#include "platform/font.h"

namespace lap {

namespace {

// The mouse pointer: '#' is white, '.' black.
constexpr std::string_view kPointer[] = {
    "#",         "##",        "#.#",       "#..#",      "#...#",     "#....#",
    "#.....#",   "#......#",  "#.......#", "#........#", "#.....####", "#..#..#",
    "#.# #..#",  "##  #..#",  "#    #..#", "     ##",
};

}  // namespace

void drawOverlays(const Machine& machine, uint32_t* pixels, bool blinkOn, const std::function<uint32_t(int)>& ink) {
  const Display& screen = machine.display();
  if (screen.textCursorVisible() && blinkOn && screen.drawPage() == screen.shownPage()) {
    const int x0 = (std::min(screen.textColumn(), kTextColumns) - 1) * kGlyphWidth;
    const int y0 = screen.textRow() * kGlyphHeight - 2;
    const uint32_t cursor = ink(screen.mode() == kTextMode ? 7 : 15);
    for (int y = y0; y < y0 + 2; ++y)
      for (int x = x0; x < x0 + kGlyphWidth; ++x) pixels[y * kScreenWidth + x] = cursor;
  }
  if (!machine.pointerVisible()) return;
  const auto [px, py] = machine.pointerPosition();
  const uint32_t white = ink(15), black = ink(0);
  for (int r = 0; r < static_cast<int>(std::size(kPointer)); ++r) {
    for (int c = 0; c < static_cast<int>(kPointer[r].size()); ++c) {
      const int x = px + c, y = py + r;
      if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight || kPointer[r][c] == ' ') continue;
      pixels[y * kScreenWidth + x] = kPointer[r][c] == '#' ? white : black;
    }
  }
}

}  // namespace lap
