/*
 * Draws and writes the fixed parts of the game screen through the Screen's display: the board grid
 * with its edge ring, the clearing and cursor frame of one square, the score block, and the side
 * panel and message rows. Square positions come from layout.h's float constants. innerRectangle
 * gives clearing and the cursor frame the same area inside a square, so erasing a frame or
 * clearing a square covers what was drawn there. Text goes through printAt, and colourText leaves
 * the colour untouched in black and white. boardSquareAt turns a pixel back into a square.
 */
#include "screen/layout.h"

#include <cmath>

#include <string>

namespace lap {

namespace {

// The rectangle inside a square that clearing, the cursor frame and the stones work in.
void innerRectangle(int column, int row, float& x1, float& y1, float& x2, float& y2) {
  // With squareSize 37.5 and symbolUnit 2.25, column 2 gives x1 = 77.25 and x2 = 111: the
  // rectangle starts one unit inside the square and ends at 16 units, 1.5 pixels short of the next
  // square's line.
  x1 = squareSize * column + symbolUnit;
  y1 = squareSize * row + symbolUnit;
  x2 = squareSize * column + 16 * symbolUnit;
  y2 = squareSize * row + 16 * symbolUnit;
}

}  // namespace

void colourText(const Screen& screen, int colour) {
  if (screen.setup.blackWhite.isOff()) screen.display().setTextColour(colour, 0);
}

void blankToColumn78(const Screen& screen) {
  const int column = screen.display().textColumn();
  // From column 60 this prints 19 blanks, over columns 60-78; at column 79 or 80 nothing is
  // printed.
  if (column <= 78) screen.display().printText(std::string(static_cast<size_t>(79 - column), ' '));
}

void printAt(const Screen& screen, int row, int column, std::string_view text) {
  screen.display().moveTo(row, column);
  screen.display().printText(text);
}

void printAt(const Screen& screen, TextPlace place, std::string_view text) { printAt(screen, place.row, place.column, text); }

std::optional<Square> boardSquareAt(int x, int y) {
  if (x < 0 || y < 0 || x >= boardWidth || y >= boardHeight) return std::nullopt;
  // The division is in float and floored: x = 100 gives 100 / 37.5 = 2.67, column 2; the bounds
  // above keep columns 0-11 and rows 0-7.
  return Square{static_cast<int>(std::floor(x / squareSize)), static_cast<int>(std::floor(y / squareSize))};
}

void drawBoard(const Screen& screen) {
  Display& d = screen.display();
  const int board = screen.setup.boardColour;
  const int edge = screen.setup.edgeColour;
  d.clearScreen();
  // x and y are kept outside the loops because the lines after them use their final values, 451
  // and 301, one step past the board, to close the grid along its bottom and right.
  float x = boardOrigin, y = boardOrigin;
  for (x = boardOrigin; x <= boardWidth; x += squareSize) {
    for (y = boardOrigin; y <= boardHeight; y += squareSize) {
      d.drawLine(x, y, x + squareSize, y, board);
      d.drawLine(x, y, x, y + squareSize, board);
    }
  }
  d.drawLine(x, y, boardOrigin, y, board);
  d.drawLine(x, y, x, boardOrigin, board);
  // Each fill starts at 19, inside the first square (1 to 38.5), and steps a square at a time,
  // colouring the top and bottom rows of squares up to the board-coloured lines; the next loop
  // does the left and right columns.
  for (float fx = halfSquare + 1; fx <= boardWidth; fx += squareSize) {
    d.floodFill(fx, halfSquare, edge, board);
    d.floodFill(fx, boardHeight - halfSquare, edge, board);
  }
  for (float fy = halfSquare + 1; fy <= boardHeight - halfSquare; fy += squareSize) {
    d.floodFill(halfSquare, fy, edge, board);
    d.floodFill(boardWidth - halfSquare, fy, edge, board);
  }
}

void clearSquare(const Screen& screen, int column, int row) {
  float x1, y1, x2, y2;
  innerRectangle(column, row, x1, y1, x2, y2);
  // The test is made on the numbers alone, so display squares get colour 0.
  screen.display().fillBox(x1, y1, x2, y2, isEdgeSquare(column, row) ? screen.setup.edgeColour : 0);
}

void drawCursorFrame(const Screen& screen, int column, int row) {
  float x1, y1, x2, y2;
  innerRectangle(column, row, x1, y1, x2, y2);
  screen.display().drawBox(x1, y1, x2, y2, 15);
}

void eraseCursorFrame(const Screen& screen, int column, int row) {
  float x1, y1, x2, y2;
  innerRectangle(column, row, x1, y1, x2, y2);
  screen.display().drawBox(x1, y1, x2, y2, 0);
}

void showStatus(const Screen& screen, const ScoreState& s) {
  Display& d = screen.display();
  yellowText(screen);
  printAt(screen, place::kScore, "Score=");
  d.printNumber(s.score);
  whiteText(screen);
  if (screen.setup.blackWhite.isOff()) d.setTextColour(2, 0);
  printAt(screen, place::kBonus, "Bonus X =");
  d.printNumber(s.bonus);
  whiteText(screen);
  const char* labels[4] = {"1 way=", "2 way=", "3 way=", "4 way="};
  for (int k = 0; k < 4; ++k) {
    // The four counts go on rows 15-18, below one another in kMatchCounts' column.
    printAt(screen, place::kMatchCounts.row + k, place::kMatchCounts.column, labels[k]);
    d.printNumber(static_cast<float>(s.matchCounters[k]));
  }
}

void yellowText(const Screen& screen) { colourText(screen, 14); }
void lightRedText(const Screen& screen) { colourText(screen, 12); }
void brownText(const Screen& screen) { colourText(screen, 6); }
void lightBlueText(const Screen& screen) { colourText(screen, 9); }
void whiteText(const Screen& screen) { colourText(screen, 15); }

void clearMatchMessage(const Screen& screen) {
  printAt(screen, place::kMatchText, std::string(14, ' '));
  // 16 blanks: " F10 to end game" is as long and stands on the same place.
  printAt(screen, place::kPointsLine, std::string(16, ' '));
}

void clearSidePanel(const Screen& screen) {
  // 18 blanks on each of rows 13-22 cover columns 60-77.
  for (int row = 13; row <= 22; ++row) printAt(screen, row, 60, std::string(18, ' '));
}

// 79 blanks cover columns 1-79 of the row.
void clearRow23(const Screen& screen) { printAt(screen, place::kMessage, std::string(79, ' ')); }
void clearRow24(const Screen& screen) { printAt(screen, place::kSecondMessage, std::string(79, ' ')); }

void showHelpLine(const Screen& screen) {
  // With a mouse in use the line leaves out the blink-rate keys.
  printAt(screen, place::kSecondMessage,
          screen.mouseInUse()
              ? "H=Help  E=Easy mode  1,2,3,4,0=Set Tune                     CTRL-Q=Quit Game"
              : "H=Help  E=Easy mode  1,2,3,4,0=Set Tune  <>=Set blink rate  CTRL-Q=Quit Game");
}

}  // namespace lap
