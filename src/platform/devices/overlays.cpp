/*
 * Draws the typed-line cursor, the mouse pointer and a bottom-row note straight into a 640-wide
 * 32-bit picture, taking each colour from the caller's `ink` for a palette number. drawOverlays
 * asks textCursorArea where the cursor goes and fills that rectangle, then passes the pointer's
 * position to drawPointer, which clips to the picture. drawNote paints over the last text row.
 * Each of them overwrites pixels, so they run after the picture itself is drawn.
 */
#include "platform/devices/overlays.h"

#include <algorithm>
#include <string_view>

#include "platform/machine/font.h"

namespace lap {

namespace {

// The mouse pointer: '#' is white, '.' black.
constexpr std::string_view kPointer[] = {
    "#",         "##",        "#.#",       "#..#",      "#...#",     "#....#",
    "#.....#",   "#......#",  "#.......#", "#........#", "#.....####", "#..#..#",
    "#.# #..#",  "##  #..#",  "#    #..#", "     ##",
};
// Each row may be shorter than kPointerWidth, and drawPointer walks only the characters a row has.
static_assert(std::size(kPointer) == kPointerHeight);

constexpr int kCursorHeight = 2;

}  // namespace

std::optional<PixelRect> textCursorArea(const Display& screen, bool blinkOn) {
  // There is no cursor while it is hidden, in the off phase of the blink, or while drawing goes to
  // a page other than the one shown.
  if (!screen.textCursorVisible() || !blinkOn || screen.drawPage() != screen.shownPage()) return std::nullopt;
  // The column is clamped to kTextColumns and counted from 1, so column 80, or any column past it,
  // starts at x = 79 * kGlyphWidth. The two rows sit just above pixel row textRow * kGlyphHeight.
  return PixelRect{(std::min(screen.textColumn(), kTextColumns) - 1) * kGlyphWidth,
                   screen.textRow() * kGlyphHeight - kCursorHeight, kGlyphWidth, kCursorHeight};
}

void drawOverlays(const Machine& machine, uint32_t* pixels, bool blinkOn, const std::function<uint32_t(int)>& ink) {
  const Display& screen = machine.display();
  if (const auto cursor = textCursorArea(screen, blinkOn)) {
    // Text mode takes colour 7 and every other mode takes 15.
    const uint32_t colour = ink(screen.mode() == kTextMode ? 7 : 15);
    for (int y = cursor->y; y < cursor->y + cursor->height; ++y)
      std::fill_n(pixels + y * kScreenWidth + cursor->x, cursor->width, colour);
  }
  // The pointer is drawn after the cursor, so it covers the cursor where they meet.
  if (!machine.pointerVisible()) return;
  const auto [px, py] = machine.pointer().position();
  drawPointer(pixels, kScreenWidth, kScreenHeight, px, py, ink);
}

void drawPointer(uint32_t* pixels, int width, int height, int x, int y, const std::function<uint32_t(int)>& ink) {
  const uint32_t white = ink(15), black = ink(0);
  for (int r = 0; r < kPointerHeight; ++r) {
    for (int c = 0; c < static_cast<int>(kPointer[r].size()); ++c) {
      const int px = x + c, py = y + r;
      // Spaces leave the picture as it is, and pixels off the picture are skipped, so a pointer at
      // an edge is drawn in part.
      if (px < 0 || py < 0 || px >= width || py >= height || kPointer[r][c] == ' ') continue;
      pixels[py * width + px] = kPointer[r][c] == '#' ? white : black;
    }
  }
}

void drawNote(uint32_t* pixels, std::string_view text, const std::function<uint32_t(int)>& ink) {
  const uint32_t foreground = ink(14), background = ink(0);
  const int top = (kTextRows - 1) * kGlyphHeight;
  for (int column = 0; column < kTextColumns; ++column) {
    // Positions past the text's end are spaces, so the whole row is painted. The unsigned cast
    // lets bytes above 127 index the font.
    const auto character = static_cast<unsigned char>(column < static_cast<int>(text.size()) ? text[column] : ' ');
    for (int r = 0; r < kGlyphHeight; ++r) {
      uint32_t* row = pixels + (top + r) * kScreenWidth + column * kGlyphWidth;
      // Bit 0x80 of a glyph row is its leftmost pixel, so 0x80 >> c picks column c.
      for (int c = 0; c < kGlyphWidth; ++c) row[c] = (kFontGlyphs[character][r] & (0x80 >> c)) ? foreground : background;
    }
  }
}

}  // namespace lap
