/*
 * Paints the typed line's cursor bar and the mouse pointer into a 640 x 350 pixel buffer, and
 * reports the rectangles they cover so a front end can redraw just those. The cursor follows the
 * Display's text position and shows only on the page being shown. The pointer is drawn after the
 * cursor, over it.
 */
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
constexpr int kPointerHeight = static_cast<int>(std::size(kPointer));
// The length of kPointer's widest rows.
constexpr int kPointerWidth = 10;

constexpr int kCursorHeight = 2;

}  // namespace

std::optional<PixelRect> textCursorArea(const Display& screen, bool blinkOn) {
  if (!screen.textCursorVisible() || !blinkOn || screen.drawPage() != screen.shownPage()) return std::nullopt;
  // The column is capped at kTextColumns, so a cursor past the end stays on the last cell. The
  // bar's bottom edge is at textRow() * kGlyphHeight.
  return PixelRect{(std::min(screen.textColumn(), kTextColumns) - 1) * kGlyphWidth,
                   screen.textRow() * kGlyphHeight - kCursorHeight, kGlyphWidth, kCursorHeight};
}

PixelRect pointerArea(int x, int y) {
  // Clipped to the screen: at x = 635 the area runs from 635 to 640, 5 pixels wide, and wholly off
  // screen it is empty.
  const int left = std::clamp(x, 0, kScreenWidth), top = std::clamp(y, 0, kScreenHeight);
  const int right = std::clamp(x + kPointerWidth, 0, kScreenWidth), bottom = std::clamp(y + kPointerHeight, 0, kScreenHeight);
  return {left, top, right - left, bottom - top};
}

void drawOverlays(const Machine& machine, uint32_t* pixels, bool blinkOn, const std::function<uint32_t(int)>& ink) {
  const Display& screen = machine.display();
  if (const auto cursor = textCursorArea(screen, blinkOn)) {
    const uint32_t colour = ink(screen.mode() == kTextMode ? 7 : 15);
    for (int y = cursor->y; y < cursor->y + cursor->height; ++y)
      std::fill_n(pixels + y * kScreenWidth + cursor->x, cursor->width, colour);
  }
  if (!machine.pointerVisible()) return;
  const auto [px, py] = machine.pointerPosition();
  const uint32_t white = ink(15), black = ink(0);
  for (int r = 0; r < kPointerHeight; ++r) {
    for (int c = 0; c < static_cast<int>(kPointer[r].size()); ++c) {
      const int x = px + c, y = py + r;
      // Each pixel is clipped on its own; spaces, and columns past a short row's end, leave the
      // picture as it was.
      if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight || kPointer[r][c] == ' ') continue;
      pixels[y * kScreenWidth + x] = kPointer[r][c] == '#' ? white : black;
    }
  }
}

}  // namespace lap
