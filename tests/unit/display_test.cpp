/*
 * Exercises Display directly, reading results back with pixel and shownRowText. It covers line,
 * box, flood and tile fills, ellipse drawing, text printing, scrolling, the soft-key line, mode
 * switching and its error code, blink phases in text mode, and clipping of huge coordinates. A
 * final test checks that look-alike CP437 glyphs in the font differ.
 */
#include "platform/machine/display.h"

#include <algorithm>

#include "platform/machine/font.h"

#include <gtest/gtest.h>

namespace lap {
namespace {

class DisplayTest : public ::testing::Test {
 protected:
  Display display;
};

TEST_F(DisplayTest, LinesIncludeBothEndPointsAndRoundHalfToEven) {
  // Both end points, 10 and 15, are drawn, while their neighbours 9 and 16 are not.
  display.drawLine(10, 20, 15, 20, 4);
  EXPECT_EQ(display.pixel(9, 20), 0);
  EXPECT_EQ(display.pixel(10, 20), 4);
  EXPECT_EQ(display.pixel(15, 20), 4);
  EXPECT_EQ(display.pixel(16, 20), 0);
  // 38.5 rounds to 38, 76.5 to 76, 0.5 to 0 and 1.5 to 2.
  display.drawLine(38.5, 0.5, 38.5, 1.5, 3);
  EXPECT_EQ(display.pixel(38, 0), 3);
  EXPECT_EQ(display.pixel(38, 2), 3);
  EXPECT_EQ(display.pixel(39, 0), 0);
  display.drawLine(76.5, 100, 76.5, 100, 2);
  EXPECT_EQ(display.pixel(76, 100), 2);
}

TEST_F(DisplayTest, ColoursAboveFifteenDrawAsFifteen) {
  // Colours 99 and 16 both come out as 15.
  display.drawLine(0, 0, 0, 0, 99);
  display.fillBox(5, 5, 6, 6, 16);
  EXPECT_EQ(display.pixel(0, 0), 15);
  EXPECT_EQ(display.pixel(6, 6), 15);
}

TEST_F(DisplayTest, BoxesAndFilledBoxesCoverTheirCorners) {
  display.drawBox(100, 100, 110, 105, 7);
  EXPECT_EQ(display.pixel(100, 100), 7);
  EXPECT_EQ(display.pixel(110, 105), 7);
  EXPECT_EQ(display.pixel(105, 102), 0);
  // Corners given in reverse order fill the same box, and both corners are included.
  display.fillBox(210, 205, 200, 200, 9);
  EXPECT_EQ(display.pixel(200, 200), 9);
  EXPECT_EQ(display.pixel(210, 205), 9);
  EXPECT_EQ(display.pixel(211, 205), 0);
}

TEST_F(DisplayTest, FloodFillStopsAtItsBorder) {
  display.drawBox(10, 10, 30, 30, 15);
  display.drawLine(0, 50, 639, 50, 3);  // a line of another colour does not stop it
  // Filling stops only at pixels of the border colour 15, so it spreads through the colour-3 line.
  display.floodFill(20, 20, 2, 15);
  EXPECT_EQ(display.pixel(20, 20), 2);
  EXPECT_EQ(display.pixel(11, 29), 2);
  EXPECT_EQ(display.pixel(10, 20), 15);
  EXPECT_EQ(display.pixel(9, 20), 0);
  display.floodFill(5, 5, 1, 15);  // outside the box: the rest of the screen, line included
  EXPECT_EQ(display.pixel(0, 50), 1);
  EXPECT_EQ(display.pixel(639, 349), 1);
  EXPECT_EQ(display.pixel(20, 20), 2);
}

TEST_F(DisplayTest, FloodFillOnTheBorderColourDoesNothing) {
  display.drawBox(10, 10, 30, 30, 15);
  // Starting on a pixel of the border colour fills nothing, and the box's inside stays 0.
  display.floodFill(10, 10, 4, 15);
  EXPECT_EQ(display.pixel(10, 10), 15);
  EXPECT_EQ(display.pixel(20, 20), 0);
}

TEST_F(DisplayTest, TileFillFollowsTheBitPlaneRule) {
  display.drawBox(0, 0, 41, 41, 15);
  // The fill starts inside the colour-15 box and stops at its border, so (45, 45) outside stays 0.
  display.patternFill(8, 8, "1011011011011011", 15);
  // In each 8-pixel group: pixels 2 and 3 are 15, pixels 0, 1, 4, 5, 6 are 0, and pixel 7
  // comes from bit 0 of the row's four bytes: 13, 6, 11, 13 on tile rows 0-3.
  const int pixel7[4] = {13, 6, 11, 13};
  // Rows 4 to 11 span two tile periods, and y % 4 selects the tile row.
  for (int y = 4; y < 12; ++y) {
    EXPECT_EQ(display.pixel(16 + 2, y), 15);
    EXPECT_EQ(display.pixel(16 + 3, y), 15);
    for (int p : {0, 1, 4, 5, 6}) EXPECT_EQ(display.pixel(16 + p, y), 0) << p;
    EXPECT_EQ(display.pixel(16 + 7, y), pixel7[y % 4]) << y;
  }
  EXPECT_EQ(display.pixel(0, 0), 15);
  EXPECT_EQ(display.pixel(45, 45), 0);
}

TEST_F(DisplayTest, EllipseIsClosedSoAFillStaysInside) {
  display.drawEllipse(100, 100, 12.6, 15, 0, 6.283, 0.8333333);
  EXPECT_EQ(display.pixel(113, 100), 15);  // radius 12.6 draws as 13 pixels across
  EXPECT_EQ(display.pixel(87, 100), 15);
  EXPECT_EQ(display.pixel(100, 89), 15);  // vertical radius 13 x 0.8333 = 10.8
  // The fill from the centre stays within the closed outline, and (50, 50) outside is untouched.
  display.floodFill(100, 100, 4, 15);
  EXPECT_EQ(display.pixel(100, 100), 4);
  EXPECT_EQ(display.pixel(50, 50), 0);
}

TEST_F(DisplayTest, TextRepaintsWholeCellsAndIsReadBack) {
  display.fillBox(0, 0, 639, 349, 4);
  display.setTextColour(14, 0);
  // The arguments are row 2, column 3, so "A" lands at index 2. The blank after it is column 4, x
  // 24–31, on pixel rows 14–27.
  display.moveTo(2, 3);
  display.printText("A ");
  EXPECT_EQ(display.shownRowText(2).substr(0, 5), "  A  ");
  // The blank cell after "A" is all colour 0, the background of "A" is colour 0 too.
  for (int y = 14; y < 28; ++y)
    for (int x = 24; x < 32; ++x) EXPECT_EQ(display.pixel(x, y), 0);
  EXPECT_EQ(display.pixel(0, 14), 4);
  // After "A " the cursor is at column 5, where "-12" is printed with a trailing blank.
  EXPECT_EQ(display.textColumn(), 5);
  display.printNumber(-12);
  EXPECT_EQ(display.shownRowText(2).substr(4, 4), "-12 ");
}

TEST_F(DisplayTest, TextScrollsInsideItsWindow) {
  // Only rows 3–5 scroll. Four lines printed from row 3 push "one" out, and row 1 keeps "top".
  display.setTextWindow(3, 5);
  display.moveTo(1, 1);
  display.printText("top");
  display.moveTo(3, 1);
  display.printText("one\ntwo\nthree\nfour");
  EXPECT_EQ(display.shownRowText(1).substr(0, 3), "top");
  EXPECT_EQ(display.shownRowText(3).substr(0, 3), "two");
  EXPECT_EQ(display.shownRowText(4).substr(0, 5), "three");
  EXPECT_EQ(display.shownRowText(5).substr(0, 4), "four");
}

TEST_F(DisplayTest, SoftKeyLineHasTenFieldsWithExchangedColours) {
  const char* labels[] = {"=Jump", "=Skip", "=Wait", "=Save", "=Timer", "=Check", "=Sound", "=Setup", "=Reset", "=End"};
  for (int key = 1; key <= 10; ++key) display.setSoftKeyLabel(key, labels[key - 1]);
  display.showSoftKeys(true);
  // Each field is eight cells wide, and row 25 starts at pixel row 24 × 14 = 336.
  EXPECT_EQ(display.shownRowText(25),
            "1=Jump  2=Skip  3=Wait  4=Save  5=Timer 6=Check 7=Sound 8=Setup 9=Reset 10=End  ");
  // The "=" of field 1 is dark on a light cell; the key number is light on dark.
  EXPECT_EQ(display.pixel(8, 24 * 14), 15);
  EXPECT_EQ(display.pixel(0, 24 * 14), 0);
}

TEST_F(DisplayTest, ModeChangesClearAndUnknownModesFail) {
  display.fillBox(0, 0, 10, 10, 5);
  // Drawing switches to page 1, which is blank. Returning to the same mode keeps page 0's box, but
  // going through text mode clears it.
  EXPECT_EQ(display.setDisplayMode(kGraphicsMode, 1, 0), 0);
  EXPECT_EQ(display.pixel(0, 0), 0);  // page 1 is drawn on now
  display.setDisplayMode(kGraphicsMode, 0, 0);
  EXPECT_EQ(display.pixel(0, 0), 5);  // the same mode keeps the pages
  EXPECT_EQ(display.setDisplayMode(kTextMode, 0, 0), 0);
  EXPECT_EQ(display.setDisplayMode(kGraphicsMode, 0, 0), 0);
  EXPECT_EQ(display.pixel(0, 0), 0);
  // Unknown mode numbers return kIllegalFunctionCall and leave the mode at graphics.
  EXPECT_EQ(display.setDisplayMode(2, 0, 0), kIllegalFunctionCall);
  EXPECT_EQ(display.setDisplayMode(9, 2, 0), kIllegalFunctionCall);
  EXPECT_EQ(display.mode(), kGraphicsMode);
}

TEST_F(DisplayTest, TextModeRendersColoursAndBlinking) {
  display.setDisplayMode(kTextMode, 0, 0);
  display.setTextColour(16, 15);  // black blinking on white
  display.moveTo(1, 1);
  display.printText("\xDB");  // a full block
  std::vector<uint8_t> screen(kScreenWidth * kScreenHeight);
  // In the phase rendered with true, the block shows its black foreground. With false the cell
  // shows its white background.
  display.renderShown(screen.data(), true);
  EXPECT_EQ(screen[3 * kScreenWidth + 3], 0);
  display.renderShown(screen.data(), false);
  EXPECT_EQ(screen[3 * kScreenWidth + 3], 15);
  EXPECT_TRUE(display.hasBlinkingText());
}

TEST_F(DisplayTest, FarAwayCoordinatesAreSafe) {
  // Each call is given coordinates far outside the screen. The box spans y from −5 to 2, so (320,
  // 0) must hold its colour 4 afterwards.
  display.drawLine(-1e12, -1e12, 1e12, 1e12, 3);
  display.fillBox(-1e9, -5, 1e9, 2, 4);
  display.floodFill(1e9, 1e9, 2, 15);
  display.drawEllipse(320, 175, 1e9, 5, 0, 6.283, 0.5);
  EXPECT_EQ(display.pixel(320, 0), 4);
}

}  // namespace
}  // namespace lap

namespace lap {
namespace {

TEST(Font, EveryCp437CharacterHasItsOwnGlyph) {
  // Compares all 14 rows of two glyphs.
  auto same = [](int a, int b) { return std::equal(kFontGlyphs[a], kFontGlyphs[a] + 14, kFontGlyphs[b]); };
  EXPECT_FALSE(same(196, 205));  // single and double horizontal lines
  EXPECT_FALSE(same(179, 186));
  EXPECT_FALSE(same(24, 30));  // arrow up and triangle up
  EXPECT_FALSE(same(26, 16));
  // Each of these codes must have at least one row with ink.
  for (int c : {16, 17, 158, 169, 236, 239, 240, 252, 219}) {
    bool inked = false;
    for (int r = 0; r < 14; ++r) inked = inked || kFontGlyphs[c][r] != 0;
    EXPECT_TRUE(inked) << c;
  }
}

}  // namespace
}  // namespace lap
