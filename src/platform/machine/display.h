#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lap {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
constexpr int kTextRows = 25;
constexpr int kTextColumns = 80;
constexpr int kGraphicsMode = 9;
constexpr int kTextMode = 0;
constexpr int kIllegalFunctionCall = 5;
// Blinking text and the cursor of a typed line are shown and hidden for this long in turn.
constexpr double kTextBlinkHalfPeriod = 0.27;
inline bool textBlinkOn(double seconds) { return std::fmod(seconds, 2 * kTextBlinkHalfPeriod) < kTextBlinkHalfPeriod; }
// The moment just after blinking text next turns on or off, for a front end that sleeps until then.
inline double nextTextBlinkChange(double seconds) {
  return seconds + kTextBlinkHalfPeriod - std::fmod(seconds, kTextBlinkHalfPeriod) + 0.001;
}

struct TextCell {
  uint8_t character = ' ';
  uint8_t foreground = 7;  // 0-15, +16 blinking (text mode)
  uint8_t background = 0;
};

// The two screen modes of the machine: mode 9, 640 x 350 pixels in 16 colours on two pages, with
// text in 8 x 14 cells drawn over the graphics; and mode 0, the 80 x 25 text screen. Every page
// keeps the characters last written to its cells, so the visible text can be read back.
class Display {
 public:
  Display();

  // Returns 0, or the error number 5 for a mode or page the machine does not have; then the mode
  // stays and drawing goes to the shown page.
  int setDisplayMode(int mode, int drawPage, int shownPage);
  int mode() const { return mode_; }
  int drawPage() const { return drawPage_; }
  int shownPage() const { return shownPage_; }

  void clearScreen();
  // Whether the picture is laid out as a board with the side panel beside it and the message rows
  // below: a small screen may then show those parts apart. Set by whoever draws such a layout;
  // clearing the screen or changing the mode ends it.
  void setBoardLayout(bool on) { boardLayout_ = on; }
  bool boardLayout() const { return boardLayout_; }
  void setTextColour(int foreground, int background);
  void moveTo(int row, int column);
  int textRow() const { return row_; }
  int textColumn() const { return column_; }
  void printText(std::string_view cp437);
  void printNumber(float value);
  void newLine();
  void setTextWindow(int top, int bottom);
  void setSoftKeyLabel(int key, std::string_view label);
  void showSoftKeys(bool on);
  bool softKeysShown() const { return softKeysShown_; }
  void setTextCursorVisible(bool on);
  bool textCursorVisible() const { return textCursorVisible_; }

  void drawLine(double x1, double y1, double x2, double y2, int colour);
  void drawBox(double x1, double y1, double x2, double y2, int colour);
  void fillBox(double x1, double y1, double x2, double y2, int colour);
  void drawEllipse(double cx, double cy, double radius, int colour, double startAngle,
                   double endAngle, double aspect);
  void floodFill(double x, double y, int fillColour, int borderColour);
  void patternFill(double x, double y, std::string_view tile, int borderColour);

  // The colour of a pixel of the drawing page (0 outside the screen).
  int pixel(int x, int y) const;
  // The characters of a row (1-25) of the shown page, 80 CP437 bytes.
  std::string shownRowText(int row) const;
  const TextCell& shownCell(int row, int column) const;
  // The shown page as colour numbers, 640 x 350; blinking text is drawn when blinkOn is true.
  void renderShown(uint8_t* out, bool blinkOn) const;
  bool hasBlinkingText() const;
  // Changes whenever anything is drawn, so a front end knows when to present again.
  uint64_t generation() const { return generation_; }

 private:
  struct Page {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kScreenWidth * kScreenHeight, 0);
    std::array<TextCell, kTextRows * kTextColumns> cells{};
  };

  Page& page() { return pages_[drawPage_]; }
  void plot(int x, int y, int colour);
  void putCell(int row, int column, uint8_t character, int foreground, int background);
  void clearPage(Page& page);
  void scrollWindow();
  void drawSoftKeyLine();
  int windowBottom() const;
  template <typename PaintPixel>
  void fillRegion(int x, int y, int borderColour, PaintPixel paint);

  std::array<Page, 2> pages_;
  int mode_ = kGraphicsMode;
  int drawPage_ = 0;
  int shownPage_ = 0;
  int foreground_ = 15;
  int background_ = 0;
  int row_ = 1;
  int column_ = 1;
  int windowTop_ = 1;
  int windowBottom_ = kTextRows - 1;
  bool softKeysShown_ = false;
  bool boardLayout_ = false;
  bool textCursorVisible_ = false;
  std::array<std::string, 10> softKeyLabels_;
  std::vector<uint8_t> fillMask_;  // scratch of the fills, all zero between fills
  uint64_t generation_ = 0;
};

}  // namespace lap
