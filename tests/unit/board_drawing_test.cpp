/*
 * Tests the board drawing routines on a headless machine whose script only waits, reading single
 * pixels back from the context's display. Each check uses coordinates derived from a 37.5-pixel
 * square pitch, covering grid lines, edge colour, clearing, solid and tiled stone symbols,
 * rejected stone codes and the time demo flashes take.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/context.h"
#include "platform/headless/headless_machine.h"
#include "screen/layout.h"
#include "screen/stones_draw.h"

namespace lap {
namespace {

class BoardDrawing : public ::testing::Test {
 protected:
  BoardDrawing() : machine(MachineOptions{}, parseScript("wait 1000\n").lines), ctx(machine) {}
  int pixel(int x, int y) { return ctx.display().pixel(x, y); }
  HeadlessMachine machine;
  Context ctx;
};

TEST_F(BoardDrawing, GridLinesLieOnTheListedColumnsAndRows) {
  drawBoard(ctx.screen());
  // Each line lies at 37.5 × k + 1 rounded half to even: 38.5 gives 38 and 113.5 gives 114.
  // Thirteen vertical lines bound twelve columns, and the nine horizontal lines below bound eight
  // rows.
  const int lines[] = {1, 38, 76, 114, 151, 188, 226, 264, 301, 338, 376, 414, 451};
  for (int x : lines) EXPECT_EQ(pixel(x, 20), 15) << x;
  for (int y : {1, 38, 76, 114, 151, 188, 226, 264, 301}) EXPECT_EQ(pixel(200, y), 15) << y;
  // Just past the last vertical and horizontal lines nothing is drawn.
  EXPECT_EQ(pixel(452, 20), 0);
  EXPECT_EQ(pixel(200, 302), 0);
}

TEST_F(BoardDrawing, ExactlyTheThirtySixEdgeSquaresAreInEdgeColour) {
  drawBoard(ctx.screen());
  int edges = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      // Adding 20 to 37.5 × column lands well inside the square, which spans 37.5 × column + 1 to
      // 37.5 × (column + 1) + 1.
      const int centre = pixel(static_cast<int>(37.5 * column + 20), static_cast<int>(37.5 * row + 20));
      EXPECT_EQ(centre, isEdgeSquare(column, row) ? 8 : 0) << column << "," << row;
      edges += centre == 8;
    }
  // On twelve columns by eight rows the border holds 12 + 12 + 6 + 6 = 36 squares.
  EXPECT_EQ(edges, 36);
}

TEST_F(BoardDrawing, ClearSquareRestoresTheBackgroundOfTheSquare) {
  drawBoard(ctx.screen());
  // Column 0 is an edge square. Columns 13 and 14 lie right of the last grid line, where clearing
  // must leave colour 0.
  for (Square s : {Square{0, 5}, Square{13, 3}, Square{14, 3}}) {
    drawStone(ctx.screen(), s.column, s.row, 1, 10);
    clearSquare(ctx.screen(), s.column, s.row);
    const int x = static_cast<int>(37.5 * s.column + 20), y = static_cast<int>(37.5 * s.row + 20);
    EXPECT_EQ(pixel(x, y), s.column == 0 ? 8 : 0);
  }
}

TEST_F(BoardDrawing, StoneElevenWithDefaultColoursIsASolidWhiteSquare) {
  drawBoard(ctx.screen());
  drawStone(ctx.screen(), 3, 2, 1, 10);
  // The samples run from 11.25 to 29.25 pixels into the square, each rounded to the nearest pixel,
  // and all must be white. Nine pixels in must still be background, so the solid symbol starts
  // between 9 and 11.25.
  const double x0 = 37.5 * 3, y0 = 37.5 * 2;
  for (double a = 11.25; a <= 29.25; a += 1)
    for (double b = 11.25; b <= 29.25; b += 1)
      EXPECT_EQ(pixel(static_cast<int>(std::nearbyint(x0 + a)), static_cast<int>(std::nearbyint(y0 + b))), 15);
  EXPECT_EQ(pixel(static_cast<int>(x0 + 9), static_cast<int>(y0 + 20)), 0);
}

TEST_F(BoardDrawing, PatternTwoIsTiledInBlackAndWhite) {
  drawBoard(ctx.screen());
  ctx.setup.blackWhite = kOn;
  drawStone(ctx.screen(), 1, 1, 1, 20);
  int x = 37 + 16;  // inside the square symbol, at a multiple of 8 plus 2: colour 15 of the tile
  // 53 becomes 53 − 5 + 2 = 50. The group starts at 48, so x is its pixel 2 and x + 5 = 55 is its
  // pixel 7.
  x = x - x % 8 + 2;
  EXPECT_EQ(pixel(x, 57), 15);
  EXPECT_EQ(pixel(x + 5, 56), 13);  // pixel 7 of tile row 0
  ctx.setup.blackWhite = kOff;
  // With black-and-white off, the same stone shows colour 2 where the tile had 15.
  drawStone(ctx.screen(), 1, 1, 1, 20);
  EXPECT_EQ(pixel(x, 57), 2);
}

TEST_F(BoardDrawing, StoneCodesOutOfRangeDrawNothing) {
  drawBoard(ctx.screen());
  // Square (5, 3) spans x 188–226 and y 114–151, and the checked area lies inside those lines.
  // None of these codes may put a pixel there.
  for (StoneCode code : {0, 10, 7, -13, 99, 1000000}) {
    drawStoneCode(ctx.screen(), 5, 3, code);
    for (int y = 115; y < 148; ++y)
      for (int x = 190; x < 224; ++x) ASSERT_EQ(pixel(x, y), 0) << code;
  }
  // (300, 20) is in row 0, an edge square, so it must still show edge colour 8.
  EXPECT_EQ(pixel(300, 20), 8);  // nothing ran over the board
}

TEST_F(BoardDrawing, DemoFlashesFollowTheDelay) {
  drawBoard(ctx.screen());
  ctx.setup.demo = true;
  ctx.game.position = numberedGame(183);  // move 7: the stones after the starting stones flash
  // The expected time is flashes × 2000 × 0.0001 s, which is 0.2 s a flash. Delay 500 gives 6
  // flashes, or 1.2 s, within 0.06 s, while delays 0 and 99 both give a single flash.
  for (const auto& [delay, flashes] : {std::pair{0, 1}, {99, 1}, {500, 6}, {980, 10}}) {
    ctx.setup.delay = delay;
    const double start = machine.clock().secondsSinceMidnight();
    drawStone(ctx.screen(), 4, 4, 2, 30);
    EXPECT_NEAR(machine.clock().secondsSinceMidnight() - start, flashes * 2000 * 0.0001, 0.06) << delay;
  }
  const double start = machine.clock().secondsSinceMidnight();
  drawStone(ctx.screen(), 13, 3, 2, 30);  // the current-stone square is never flashed
  // An exact match: drawing there must not advance the clock at all.
  EXPECT_EQ(machine.clock().secondsSinceMidnight(), start);
}

}  // namespace
}  // namespace lap
