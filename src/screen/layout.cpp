#include "screen/layout.h"

#include <string>

namespace lap {

namespace {

// The rectangle inside a square that clearing, the cursor frame and the stones work in.
void innerRectangle(int column, int row, float& x1, float& y1, float& x2, float& y2) {
  x1 = squareSize * column + symbolUnit;
  y1 = squareSize * row + symbolUnit;
  x2 = squareSize * column + 16 * symbolUnit;
  y2 = squareSize * row + 16 * symbolUnit;
}

}  // namespace

void colourText(Context& ctx, int colour) {
  if (ctx.setup.blackWhite.isOff()) ctx.display().setTextColour(colour, 0);
}

void blankToColumn78(Context& ctx) {
  const int column = ctx.display().textColumn();
  if (column <= 78) ctx.display().printText(std::string(static_cast<size_t>(79 - column), ' '));
}

void printAt(Context& ctx, int row, int column, std::string_view text) {
  ctx.display().moveTo(row, column);
  ctx.display().printText(text);
}

void printAt(Context& ctx, TextPlace place, std::string_view text) { printAt(ctx, place.row, place.column, text); }

void drawBoard(Context& ctx) {
  Display& d = ctx.display();
  const int board = ctx.setup.boardColour;
  const int edge = ctx.setup.edgeColour;
  d.clearScreen();
  float x = boardOrigin, y = boardOrigin;
  for (x = boardOrigin; x <= boardWidth; x += squareSize) {
    for (y = boardOrigin; y <= boardHeight; y += squareSize) {
      d.drawLine(x, y, x + squareSize, y, board);
      d.drawLine(x, y, x, y + squareSize, board);
    }
  }
  d.drawLine(x, y, boardOrigin, y, board);
  d.drawLine(x, y, x, boardOrigin, board);
  for (float fx = halfSquare + 1; fx <= boardWidth; fx += squareSize) {
    d.floodFill(fx, halfSquare, edge, board);
    d.floodFill(fx, boardHeight - halfSquare, edge, board);
  }
  for (float fy = halfSquare + 1; fy <= boardHeight - halfSquare; fy += squareSize) {
    d.floodFill(halfSquare, fy, edge, board);
    d.floodFill(boardWidth - halfSquare, fy, edge, board);
  }
}

void clearSquare(Context& ctx, int column, int row) {
  float x1, y1, x2, y2;
  innerRectangle(column, row, x1, y1, x2, y2);
  // The test is made on the numbers alone, so display squares get colour 0.
  ctx.display().fillBox(x1, y1, x2, y2, isEdgeSquare(column, row) ? ctx.setup.edgeColour : 0);
}

void drawCursorFrame(Context& ctx, int column, int row) {
  float x1, y1, x2, y2;
  innerRectangle(column, row, x1, y1, x2, y2);
  ctx.display().drawBox(x1, y1, x2, y2, 15);
}

void eraseCursorFrame(Context& ctx, int column, int row) {
  float x1, y1, x2, y2;
  innerRectangle(column, row, x1, y1, x2, y2);
  ctx.display().drawBox(x1, y1, x2, y2, 0);
}

void showStatus(Context& ctx) {
  Display& d = ctx.display();
  const ScoreState& s = ctx.game.position.score();
  yellowText(ctx);
  printAt(ctx, place::kScore, "Score=");
  d.printNumber(s.score);
  whiteText(ctx);
  if (ctx.setup.blackWhite.isOff()) d.setTextColour(2, 0);
  printAt(ctx, place::kBonus, "Bonus X =");
  d.printNumber(s.bonus);
  whiteText(ctx);
  const char* labels[4] = {"1 way=", "2 way=", "3 way=", "4 way="};
  for (int k = 0; k < 4; ++k) {
    printAt(ctx, place::kMatchCounts.row + k, place::kMatchCounts.column, labels[k]);
    d.printNumber(static_cast<float>(s.matchCounters[k]));
  }
}

void yellowText(Context& ctx) { colourText(ctx, 14); }
void lightRedText(Context& ctx) { colourText(ctx, 12); }
void brownText(Context& ctx) { colourText(ctx, 6); }
void lightBlueText(Context& ctx) { colourText(ctx, 9); }
void whiteText(Context& ctx) { colourText(ctx, 15); }

void clearMatchMessage(Context& ctx) {
  printAt(ctx, place::kMatchText, std::string(14, ' '));
  // 16 blanks: " F10 to end game" is as long and stands on the same place.
  printAt(ctx, place::kPointsLine, std::string(16, ' '));
}

void clearSidePanel(Context& ctx) {
  for (int row = 13; row <= 22; ++row) printAt(ctx, row, 60, std::string(18, ' '));
}

void clearRow23(Context& ctx) { printAt(ctx, place::kMessage, std::string(79, ' ')); }
void clearRow24(Context& ctx) { printAt(ctx, place::kSecondMessage, std::string(79, ' ')); }

void showHelpLine(Context& ctx) {
  printAt(ctx, place::kSecondMessage,
          ctx.mouseInUse()
              ? "H=Help  E=Easy mode  1,2,3,4,0=Set Tune                     CTRL-Q=Quit Game"
              : "H=Help  E=Easy mode  1,2,3,4,0=Set Tune  <>=Set blink rate  CTRL-Q=Quit Game");
}

}  // namespace lap
