/*
 * Keeps two screen pages, each a pixel buffer plus a grid of text cells. Text and drawing go to
 * the draw page, and renderShown turns the shown page into pixels. In graphics mode, characters
 * are rasterised from font glyphs into pixels as they are written. In text mode only the cells are
 * stored, and glyphs and blinking are drawn at render time. The text cursor, the text window with
 * scrolling and the soft-key label line on the last row share this state. Many operations increase
 * generation_, which lets a reader tell that the picture changed.
 */
#include "platform/machine/display.h"

#include <algorithm>
#include <cmath>

#include "formats/number_text.h"
#include "platform/machine/font.h"

namespace lap {

namespace {

// Coordinates far outside the screen are brought in to a range that keeps every loop short.
constexpr double kCoordinateLimit = 65536;

int toPixel(double value) {
  if (std::isnan(value)) return 0;
  value = std::clamp(value, -kCoordinateLimit, kCoordinateLimit);
  return static_cast<int>(std::nearbyint(value));  // half to even in the default rounding mode
}

// Out-of-range colours are drawn clamped, for example 20 as 15 and -3 as 0.
int drawnColour(int colour) { return std::clamp(colour, 0, 15); }

}  // namespace

Display::Display() { setDisplayMode(kGraphicsMode, 0, 0); }

// Returns 0 or kIllegalFunctionCall. Choosing pages alone keeps their contents; only a mode
// change, or the first call, clears both pages and resets the colours, window and cursor.
int Display::setDisplayMode(int mode, int drawPage, int shownPage) {
  if ((mode != kGraphicsMode && mode != kTextMode) || drawPage < 0 || drawPage > 1 ||
      shownPage < 0 || shownPage > 1) {
    // The mode stays; what is drawn from now on is seen, never left on a hidden page.
    drawPage_ = shownPage_;
    return kIllegalFunctionCall;
  }
  // generation_ is 0 only before the first successful call, so the constructor's call always
  // initialises.
  if (mode != mode_ || generation_ == 0) {
    mode_ = mode;
    boardLayout_ = false;
    for (auto& p : pages_) clearPage(p);
    foreground_ = mode == kTextMode ? 7 : 15;
    background_ = 0;
    windowTop_ = 1;
    windowBottom_ = kTextRows - 1;
    row_ = 1;
    column_ = 1;
  }
  drawPage_ = drawPage;
  shownPage_ = shownPage;
  if (softKeysShown_) drawSoftKeyLine();
  ++generation_;
  return 0;
}

void Display::clearPage(Page& p) {
  std::fill(p.pixels.begin(), p.pixels.end(), 0);
  p.cells.fill(TextCell{' ', static_cast<uint8_t>(mode_ == kTextMode ? 7 : 15), 0});
}

void Display::clearScreen() {
  boardLayout_ = false;
  // Only the draw page is cleared, and the label line is redrawn onto it.
  clearPage(page());
  if (softKeysShown_) drawSoftKeyLine();
  row_ = windowTop_;
  column_ = 1;
  ++generation_;
}

void Display::setTextColour(int foreground, int background) {
  // The foreground may go up to 31 because 16 and above marks blinking text; the background stays
  // within 0-15.
  foreground_ = std::clamp(foreground, 0, 31);
  background_ = std::clamp(background, 0, 15);
}

void Display::moveTo(int row, int column) {
  row_ = std::clamp(row, 1, kTextRows);
  column_ = std::clamp(column, 1, kTextColumns);
}

// While the labels show, the window never reaches the last row, which holds them.
int Display::windowBottom() const {
  return softKeysShown_ ? std::min(windowBottom_, kTextRows - 1) : windowBottom_;
}

void Display::setTextWindow(int top, int bottom) {
  top = std::clamp(top, 1, kTextRows);
  // A bottom above the top is raised to the top, giving a one-row window.
  bottom = std::clamp(bottom, top, kTextRows);
  windowTop_ = top;
  windowBottom_ = bottom;
  row_ = top;
  column_ = 1;
}

// Row and column are 1-based and unchecked. In graphics mode, set glyph bits take the foreground
// ink and clear bits become 0; the background is kept only in the cell.
void Display::putCell(int row, int column, uint8_t character, int foreground, int background) {
  Page& p = page();
  p.cells[(row - 1) * kTextColumns + (column - 1)] =
      TextCell{character, static_cast<uint8_t>(foreground), static_cast<uint8_t>(background)};
  if (mode_ == kGraphicsMode) {
    const int ink = drawnColour(foreground);
    const int x0 = (column - 1) * kGlyphWidth;
    const int y0 = (row - 1) * kGlyphHeight;
    for (int r = 0; r < kGlyphHeight; ++r) {
      const uint8_t bits = kFontGlyphs[character][r];
      uint8_t* line = &p.pixels[(y0 + r) * kScreenWidth + x0];
      for (int b = 0; b < kGlyphWidth; ++b) line[b] = (bits & (0x80 >> b)) ? ink : 0;
    }
  }
  ++generation_;
}

void Display::printText(std::string_view cp437) {
  for (char c : cp437) {
    if (c == '\n') {
      newLine();
      continue;
    }
    // Wrapping happens before the next character, so column_ stays one past the last column after
    // the last column is written.
    if (column_ > kTextColumns) newLine();
    putCell(row_, column_, static_cast<uint8_t>(c), foreground_, background_);
    ++column_;
  }
}

void Display::printNumber(float value) { printText(numberText(value)); }

// The next row; at the window's last row the window scrolls, and a row below the window (the
// label line) comes back to its last row.
void Display::newLine() {
  column_ = 1;
  if (row_ < windowBottom()) {
    ++row_;
    return;
  }
  if (row_ == windowBottom()) scrollWindow();
  row_ = windowBottom();
}

// Moves each window row's cells up by one and blanks the bottom row in the current colours. In
// graphics mode, the pixel band shifts up by one glyph height and its last band is cleared to 0.
void Display::scrollWindow() {
  Page& p = page();
  const int top = windowTop_;
  const int bottom = windowBottom();
  for (int row = top; row < bottom; ++row)
    std::copy_n(&p.cells[row * kTextColumns], kTextColumns, &p.cells[(row - 1) * kTextColumns]);
  std::fill_n(&p.cells[(bottom - 1) * kTextColumns], kTextColumns,
              TextCell{' ', static_cast<uint8_t>(foreground_), static_cast<uint8_t>(background_)});
  if (mode_ == kGraphicsMode) {
    const size_t rowBytes = kScreenWidth * kGlyphHeight;
    auto first = p.pixels.begin() + (top - 1) * rowBytes;
    auto last = p.pixels.begin() + bottom * rowBytes;
    std::copy(first + rowBytes, last, first);
    std::fill(last - rowBytes, last, 0);
  }
  ++generation_;
}

// Only keys 1-10 are stored; other numbers are ignored.
void Display::setSoftKeyLabel(int key, std::string_view label) {
  if (key < 1 || key > 10) return;
  softKeyLabels_[key - 1] = std::string(label);
  if (softKeysShown_) drawSoftKeyLine();
}

void Display::showSoftKeys(bool on) {
  softKeysShown_ = on;
  if (on) {
    drawSoftKeyLine();
  } else {
    for (int column = 1; column <= kTextColumns; ++column)
      putCell(kTextRows, column, ' ', foreground_, 0);
  }
  // The cursor is pulled back off the label row once the labels take it.
  if (row_ > windowBottom()) row_ = windowBottom();
}

void Display::drawSoftKeyLine() {
  const int normal = mode_ == kTextMode ? 7 : 15;
  for (int key = 1; key <= 10; ++key) {
    // Each key takes 8 columns: its number, then 6 label characters (5 for key 10, whose number
    // has two digits), then a space.
    const int column = (key - 1) * 8 + 1;
    const std::string number = std::to_string(key);
    const size_t width = key == 10 ? 5 : 6;
    std::string label = softKeyLabels_[key - 1].substr(0, width);
    label.resize(width, ' ');
    int c = column;
    for (char ch : number) putCell(kTextRows, c++, static_cast<uint8_t>(ch), normal, 0);
    for (char ch : label) {
      // Exchanged colours: the label is drawn dark on a light cell.
      putCell(kTextRows, c, static_cast<uint8_t>(ch), normal, 0);
      // putCell has just drawn the glyph light on dark. The cell is rewritten with exchanged
      // colours, and in graphics mode each pixel of the cell is inverted.
      page().cells[(kTextRows - 1) * kTextColumns + (c - 1)] =
          TextCell{static_cast<uint8_t>(ch), 0, static_cast<uint8_t>(normal)};
      if (mode_ == kGraphicsMode) {
        Page& p = page();
        const int x0 = (c - 1) * kGlyphWidth;
        const int y0 = (kTextRows - 1) * kGlyphHeight;
        for (int r = 0; r < kGlyphHeight; ++r)
          for (int b = 0; b < kGlyphWidth; ++b) {
            uint8_t& px = p.pixels[(y0 + r) * kScreenWidth + x0 + b];
            px = px ? 0 : normal;
          }
      }
      ++c;
    }
    putCell(kTextRows, c, ' ', normal, 0);
  }
}

void Display::setTextCursorVisible(bool on) {
  textCursorVisible_ = on;
  ++generation_;
}

void Display::plot(int x, int y, int colour) {
  // Points off the screen are dropped, so lines and ellipses may run past the edges.
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  page().pixels[y * kScreenWidth + x] = static_cast<uint8_t>(colour);
}

void Display::drawLine(double x1, double y1, double x2, double y2, int colour) {
  int ax = toPixel(x1), ay = toPixel(y1);
  const int bx = toPixel(x2), by = toPixel(y2);
  const int ink = drawnColour(colour);
  const int dx = std::abs(bx - ax), sx = ax < bx ? 1 : -1;
  const int dy = -std::abs(by - ay), sy = ay < by ? 1 : -1;
  // This is integer Bresenham stepping, ending exactly on the end point. For (0,0) to (3,1), with
  // dx=3, dy=-1 and error=2, it plots (0,0), (1,0), (2,1), (3,1).
  int error = dx + dy;
  for (;;) {
    plot(ax, ay, ink);
    if (ax == bx && ay == by) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      ax += sx;
    }
    if (twice <= dx) {
      error += dx;
      ay += sy;
    }
  }
  ++generation_;
}

void Display::drawBox(double x1, double y1, double x2, double y2, int colour) {
  drawLine(x1, y1, x2, y1, colour);
  drawLine(x2, y1, x2, y2, colour);
  drawLine(x2, y2, x1, y2, colour);
  drawLine(x1, y2, x1, y1, colour);
}

void Display::fillBox(double x1, double y1, double x2, double y2, int colour) {
  // Corners may come in any order; the box is clipped to the screen.
  const int left = std::max(0, std::min(toPixel(x1), toPixel(x2)));
  const int right = std::min(kScreenWidth - 1, std::max(toPixel(x1), toPixel(x2)));
  const int top = std::max(0, std::min(toPixel(y1), toPixel(y2)));
  const int bottom = std::min(kScreenHeight - 1, std::max(toPixel(y1), toPixel(y2)));
  const auto ink = static_cast<uint8_t>(drawnColour(colour));
  for (int y = top; y <= bottom; ++y)
    std::fill_n(&page().pixels[y * kScreenWidth + left], std::max(0, right - left + 1), ink);
  ++generation_;
}

void Display::drawEllipse(double cx, double cy, double radius, int colour, double startAngle,
                          double endAngle, double aspect) {
  const int x0 = toPixel(cx), y0 = toPixel(cy);
  const int r = std::abs(toPixel(radius));
  if (!std::isfinite(aspect) || aspect <= 0) aspect = 1;
  if (!std::isfinite(startAngle)) startAngle = 0;
  if (!std::isfinite(endAngle)) endAngle = 2 * M_PI;
  // An aspect below 1 flattens vertically; r 10 with aspect 0.5 gives rx 10 and ry 5. Otherwise it
  // narrows horizontally; aspect 2 gives rx 5 and ry 10.
  const double rx = aspect < 1 ? r : r / aspect;
  const double ry = aspect < 1 ? r * aspect : r;
  const double twoPi = 2 * M_PI;
  // Angle signs are dropped and both angles are reduced below 2π. When end is not past start, a
  // turn is added, so start 0 and end 0 draw the whole ellipse.
  double start = std::fmod(std::fabs(startAngle), twoPi);
  double end = std::fmod(std::fabs(endAngle), twoPi);
  if (end <= start) end += twoPi;
  const int ink = drawnColour(colour);
  // Samples grow with arc length: about 4 per radian per pixel of the larger radius, with at least
  // 16.
  const int steps = std::max(16, static_cast<int>((end - start) * std::max(rx, ry) * 4));
  int lastX = 0, lastY = 0;
  for (int i = 0; i <= steps; ++i) {
    const double t = start + (end - start) * i / steps;
    const int x = x0 + toPixel(rx * std::cos(t));
    // y is subtracted because screen y grows downward, so positive angles go up.
    const int y = y0 - toPixel(ry * std::sin(t));
    // Samples more than one pixel apart are joined by a line, so large ellipses show no gaps.
    if (i == 0 || std::abs(x - lastX) > 1 || std::abs(y - lastY) > 1) {
      if (i > 0) drawLine(lastX, lastY, x, y, ink);
      plot(x, y, ink);
    } else {
      plot(x, y, ink);
    }
    lastX = x;
    lastY = y;
  }
  ++generation_;
}

template <typename PaintPixel>
void Display::fillRegion(int x, int y, int borderColour, PaintPixel paint) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  const auto border = static_cast<uint8_t>(drawnColour(borderColour));
  const std::vector<uint8_t>& pixels = page().pixels;
  // Starting on a border-colour pixel, or off the screen, paints nothing.
  if (pixels[y * kScreenWidth + x] == border) return;
  // The region is found on the picture as it was, as runs of pixels, then painted, so painted
  // pixels that happen to have the border colour do not cut the region short.
  fillMask_.resize(pixels.size(), 0);
  struct Run {
    int y, left, right;
  };
  std::vector<Run> runs;
  std::vector<std::pair<int, int>> stack{{x, y}};
  // A pixel is open when it is not yet in a found run and is not the border colour; any other
  // colour is filled through.
  auto open = [&](int px, int py) {
    const size_t i = static_cast<size_t>(py) * kScreenWidth + px;
    return !fillMask_[i] && pixels[i] != border;
  };
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < kScreenWidth - 1 && open(right + 1, sy)) ++right;
    std::fill(&fillMask_[sy * kScreenWidth + left], &fillMask_[sy * kScreenWidth + right] + 1, 1);
    runs.push_back({sy, left, right});
    // Each maximal open stretch in the rows above and below pushes one seed, which keeps the stack
    // small.
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      bool previousOpen = false;
      for (int px = left; px <= right; ++px) {
        const bool isOpen = open(px, ny);
        if (isOpen && !previousOpen) stack.emplace_back(px, ny);
        previousOpen = isOpen;
      }
    }
  }
  for (const Run& run : runs) {
    for (int px = run.left; px <= run.right; ++px) paint(px, run.y);
    // Clearing the mask after painting leaves fillMask_ all zero for the next fill.
    std::fill(&fillMask_[run.y * kScreenWidth + run.left], &fillMask_[run.y * kScreenWidth + run.right] + 1, 0);
  }
  ++generation_;
}

void Display::floodFill(double x, double y, int fillColour, int borderColour) {
  const auto ink = static_cast<uint8_t>(drawnColour(fillColour));
  auto& pixels = page().pixels;
  fillRegion(toPixel(x), toPixel(y), borderColour,
             [&](int px, int py) { pixels[py * kScreenWidth + px] = ink; });
}

void Display::patternFill(double x, double y, std::string_view tile, int borderColour) {
  if (tile.empty()) return;
  // The tile holds 4 bytes per row, one per colour plane; a short last row reads missing bytes as
  // 0, so 6 bytes make 2 rows.
  const size_t tileRows = (tile.size() + 3) / 4;
  auto planeByte = [&](size_t row, int plane) -> uint8_t {
    const size_t i = row * 4 + plane;
    return i < tile.size() ? static_cast<uint8_t>(tile[i]) : 0;
  };
  auto& pixels = page().pixels;
  fillRegion(toPixel(x), toPixel(y), borderColour, [&](int px, int py) {
    // The pattern is anchored to screen coordinates: the row comes from y modulo the tile rows and
    // the bit from x modulo 8, highest bit leftmost. Plane n sets colour bit n, so bits set in
    // planes 0 and 2 give colour 5.
    const size_t row = static_cast<size_t>(py) % tileRows;
    const int bit = 7 - px % 8;
    int colour = 0;
    for (int plane = 0; plane < 4; ++plane)
      if (planeByte(row, plane) & (1 << bit)) colour |= 1 << plane;
    pixels[py * kScreenWidth + px] = static_cast<uint8_t>(colour);
  });
}

// Reads the draw page, not the shown page; points off the screen read 0.
int Display::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return pages_[drawPage_].pixels[y * kScreenWidth + x];
}

// Clamping lets any row and column read some cell of the shown page.
const TextCell& Display::shownCell(int row, int column) const {
  row = std::clamp(row, 1, kTextRows);
  column = std::clamp(column, 1, kTextColumns);
  return pages_[shownPage_].cells[(row - 1) * kTextColumns + (column - 1)];
}

std::string Display::shownRowText(int row) const {
  std::string text;
  for (int column = 1; column <= kTextColumns; ++column)
    text += static_cast<char>(shownCell(row, column).character);
  return text;
}

// Only text mode blinks. Spaces are skipped because hiding them draws the same background.
bool Display::hasBlinkingText() const {
  if (mode_ != kTextMode) return false;
  for (const auto& cell : pages_[shownPage_].cells)
    if (cell.foreground >= 16 && cell.character != ' ') return true;
  return false;
}

// out must hold kScreenWidth × kScreenHeight colour indices. With blinkOn false, blinking cells
// show only their background.
void Display::renderShown(uint8_t* out, bool blinkOn) const {
  const Page& p = pages_[shownPage_];
  if (mode_ == kGraphicsMode) {
    std::copy(p.pixels.begin(), p.pixels.end(), out);
    return;
  }
  for (int row = 0; row < kTextRows; ++row)
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell& cell = p.cells[row * kTextColumns + column];
      const bool hidden = cell.foreground >= 16 && !blinkOn;
      const uint8_t ink = cell.foreground & 15;
      for (int r = 0; r < kGlyphHeight; ++r) {
        const uint8_t bits = hidden ? 0 : kFontGlyphs[cell.character][r];
        uint8_t* line = out + (row * kGlyphHeight + r) * kScreenWidth + column * kGlyphWidth;
        for (int b = 0; b < kGlyphWidth; ++b) line[b] = (bits & (0x80 >> b)) ? ink : cell.background;
      }
    }
}

}  // namespace lap
