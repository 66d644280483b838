/*
 * Draws stones into screen squares, with points measured in symbol units from a square's top-left
 * corner (column and row times squareSize). drawStone clears the square and flashes it first when
 * flashLaidStones is set and the square is not currentStoneSquare. It then outlines the symbol in
 * the board colour and fills or marks it by pattern part, with fills bounded by that outline
 * colour. drawStoneCode splits a StoneCode for it, and showPreviewStones and showRandomStone
 * supply squares and stones.
 */
#include "screen/stones_draw.h"

#include <cmath>

#include "base/idle.h"
#include "screen/layout.h"

namespace lap {

namespace {

void flashSquare(const Screen& screen, int column, int row) {
  Display& d = screen.display();
  // One flash for each whole 100 of the delay setting, plus one: a delay of 250 gives 3 flashes,
  // and a delay of 0 still gives 1.
  const int flashes = screen.setup.delay / 100 + 1;
  const float x = squareSize * column, y = squareSize * row;
  for (int k = 1; k <= flashes; ++k) {
    // With the mouse in use, the pointer is shown over the square only in the later half of the
    // flashes: with 3 flashes, for k = 2 and 3, since k must exceed 1.5.
    if (screen.mouseInUse() && k > flashes / 2.0) {
      screen.machine.pointer().show();
      screen.machine.pointer().moveTo(static_cast<int>(x + 25), static_cast<int>(y + 25));
    }
    d.fillBox(x + 7 * symbolUnit, y + 7 * symbolUnit, x + 11 * symbolUnit, y + 11 * symbolUnit, 15);
    waitIdleSteps(screen.events, 1000);
    d.fillBox(x + 7 * symbolUnit, y + 7 * symbolUnit, x + 11 * symbolUnit, y + 11 * symbolUnit, 0);
    waitIdleSteps(screen.events, 1000);
  }
  if (screen.mouseInUse()) screen.machine.pointer().hide();
  // Clearing again leaves an empty square, so drawStone's outline and fill start clean.
  clearSquare(screen, column, row);
}

}  // namespace

void drawStone(const Screen& screen, int column, int row, int symbol, int patternPart) {
  Display& d = screen.display();
  const int outline = screen.setup.boardColour;
  const float x = squareSize * column, y = squareSize * row;
  // Maps a point given in symbol units inside the square to screen pixels; line and box draw
  // between two such points in the outline colour.
  auto at = [&](float a, float b, float& px, float& py) {
    px = x + symbolUnit * a;
    py = y + symbolUnit * b;
  };
  auto line = [&](float a1, float b1, float a2, float b2) {
    float x1, y1, x2, y2;
    at(a1, b1, x1, y1);
    at(a2, b2, x2, y2);
    d.drawLine(x1, y1, x2, y2, outline);
  };
  auto box = [&](float a1, float b1, float a2, float b2) {
    float x1, y1, x2, y2;
    at(a1, b1, x1, y1);
    at(a2, b2, x2, y2);
    d.drawBox(x1, y1, x2, y2, outline);
  };

  clearSquare(screen, column, row);
  const bool isCurrentStoneSquare = column == currentStoneSquare.column && row == currentStoneSquare.row;
  if (screen.flashLaidStones && !isCurrentStoneSquare) flashSquare(screen, column, row);

  switch (symbol) {
    case 1: box(5, 5, 13, 13); break;
    case 2: box(6, 4, 12, 14); break;
    case 3: {
      float cx, cy;
      at(9, 9, cx, cy);
      d.drawEllipse(cx, cy, halfSquare * 0.7f, outline, 0, 6.283, 0.8333333);
      break;
    }
    case 4:
      line(9, 4, 14, 13);
      line(9, 4, 4, 13);
      line(4, 13, 14, 13);
      break;
    case 5:
      line(9, 3, 15, 9);
      line(9, 3, 3, 9);
      line(3, 9, 9, 15);
      line(9, 15, 15, 9);
      break;
    case 6: {
      static constexpr float cross[13][2] = {{7, 3},   {11, 3}, {11, 7},  {15, 7}, {15, 11},
                                             {11, 11}, {11, 15}, {7, 15}, {7, 11}, {3, 11},
                                             {3, 7},   {7, 7},  {7, 3}};
      // The 13 points close the cross, because the last repeats the first, so 12 segments join
      // them.
      for (int i = 0; i < 12; ++i) line(cross[i][0], cross[i][1], cross[i + 1][0], cross[i + 1][1]);
      break;
    }
    default:
      break;
  }
  const bool outlined = symbol >= 1 && symbol <= 6;

  // The fill starts one symbol unit right of and below the square's centre, and floodFill spreads
  // from there until it meets the outline colour.
  const float seedX = x + halfSquare + symbolUnit, seedY = y + halfSquare + symbolUnit;
  switch (patternPart) {
    // Without an outline a fill would run over the board, so an unknown symbol gets none.
    case 10:
      if (outlined) d.floodFill(seedX, seedY, screen.setup.stone1Colour, outline);
      break;
    case 20:
      if (!outlined) break;
      if (screen.setup.blackWhite.isOff()) d.floodFill(seedX, seedY, screen.setup.stone2Colour, outline);
      else d.patternFill(seedX, seedY, kBlackWhiteTile, outline);
      break;
    case 30: d.drawBox(x + halfSquare, y + halfSquare, x + halfSquare + 5, y + halfSquare + 5, outline); break;
    case 40: line(6, 9, 12, 9); break;
    case 50: line(9, 6, 9, 12); break;
    default: break;
  }
}

void drawStoneCode(const Screen& screen, int column, int row, StoneCode code) {
  drawStone(screen, column, row, symbolOf(code), patternPartOf(code));
}

void showPreviewStones(const Screen& screen, const GamePosition& position, Switch easyMode) {
  for (int k = 0; k < 3; ++k) {
    const Square s = previewSquares[k];
    // These are the three stones after the current one: at moveNumber 10, deal entries 11, 12 and
    // 13.
    if (easyMode.isOn()) drawStoneCode(screen, s.column, s.row, position.deal()[position.moveNumber() + 1 + k]);
    else clearSquare(screen, s.column, s.row);
  }
}

void showRandomStone(const Screen& screen, RandomGenerator& g) {
  const int column = g.drawIndex(12);
  const int row = g.drawIndex(8);
  const int symbol = g.drawIndex(6) + 1;
  // The pattern is multiplied by 10 into the tens that drawStone's pattern switch reads.
  const int pattern = g.drawIndex(6) + 1;
  drawStone(screen, column, row, symbol, pattern * 10);
}

}  // namespace lap
