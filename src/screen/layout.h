#pragma once
#include "base/context.h"

namespace lap {

// Board geometry, in single precision as the original computed it.
constexpr float boardOrigin = 1;
constexpr float boardHeight = 300;
constexpr float boardWidth = boardHeight * 1.5f;
constexpr float squareSize = boardWidth / 12;
constexpr float halfSquare = 18;  // whole part of squareSize / 2
constexpr float symbolUnit = halfSquare / 8;

constexpr Square currentStoneSquare{13, 3};
constexpr Square previewSquares[3] = {{14, 3}, {15, 3}, {16, 3}};

// Clears the drawing page and draws the empty board with its filled edge ring.
void drawBoard(Context& ctx);
// Erases a square's contents: Edge colour on the edge ring, colour 0 anywhere else.
void clearSquare(Context& ctx, int column, int row);
void drawCursorFrame(Context& ctx, int column, int row);
void eraseCursorFrame(Context& ctx, int column, int row);
// The score block: "Score=", "Bonus X =", "1 way=" ... "4 way=".
void showStatus(Context& ctx);

// A text colour on background 0, set only in colour mode (black and white keeps the colour).
void colourText(Context& ctx, int colour);
// Blanks from the text position up to column 78.
void blankToColumn78(Context& ctx);

// Text colours; in black and white they leave the colour as it is.
void yellowText(Context& ctx);
void lightRedText(Context& ctx);
void brownText(Context& ctx);
void lightBlueText(Context& ctx);
void whiteText(Context& ctx);

// Fixed text places of the game screen.
void clearMatchMessage(Context& ctx);
void clearSidePanel(Context& ctx);
void clearRow23(Context& ctx);
void clearRow24(Context& ctx);
void showHelpLine(Context& ctx);

// Writes text at a row and column of the screen.
void printAt(Context& ctx, int row, int column, std::string_view text);

}  // namespace lap
