#pragma once
#include <optional>

#include "base/screen.h"
#include "game/position.h"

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
// Where Skip parks the cursor when ten laid stones are in its way: beside the current stone.
constexpr Square skipParkingSquare = previewSquares[0];
// Where a command given with the cursor off the board brings it back onto the board.
constexpr Square boardReturnSquare{5, 4};

// The parts of the picture a small screen may show apart while the board is laid out (see
// Display::setBoardLayout), in pixels: the board, the side panel beside it (columns 58-80 of rows
// 1-22), and the message rows below them both (rows 23-25).
struct PicturePart {
  int x, y, width, height;
};
constexpr PicturePart kBoardPart{0, 0, 456, 308};
constexpr PicturePart kPanelPart{456, 0, 184, 308};
constexpr PicturePart kMessagePart{0, 308, 640, 42};

// A place on the text screen: row 1-25, column 1-80.
struct TextPlace {
  int row = 1;
  int column = 1;
};

// The fixed text places of the game screen.
namespace place {
constexpr TextPlace kTime{1, 60};           // "Time:" hh:mm
constexpr TextPlace kMinutesPlayed{2, 60};
constexpr TextPlace kMinutesLeft{3, 60};    // or "  GAME OVER        "
constexpr TextPlace kScore{5, 60};
constexpr TextPlace kBonus{6, 60};
constexpr TextPlace kStonesLeft{8, 60};
constexpr TextPlace kMatchText{12, 60};     // "1 way match" ... " Zavevo !  " in the demo
constexpr TextPlace kPointsLine{13, 59};    // the last match's points, or " F10 to end game"
constexpr TextPlace kMatchCounts{15, 60};   // "1 way=" ... "4 way=" on rows 15-18
constexpr TextPlace kGameNumber{20, 60};
constexpr TextPlace kResultLine{21, 60};    // the match search's count; at the end "Final Score:"
constexpr TextPlace kMessage{23, 1};        // one-line messages and prompts
constexpr TextPlace kSecondMessage{24, 1};  // the help line, the pause, a message's second line
constexpr TextPlace kResetPrompt{24, 61};   // the F9 question
}  // namespace place

// The board square under a screen pixel, if the pixel is on the board.
std::optional<Square> boardSquareAt(int x, int y);

// Clears the drawing page and draws the empty board with its filled edge ring.
void drawBoard(const Screen& screen);
// Erases a square's contents: Edge colour on the edge ring, colour 0 anywhere else.
void clearSquare(const Screen& screen, int column, int row);
void drawCursorFrame(const Screen& screen, int column, int row);
void eraseCursorFrame(const Screen& screen, int column, int row);
// The score block: "Score=", "Bonus X =", "1 way=" ... "4 way=".
void showStatus(const Screen& screen, const ScoreState& score);

// A text colour on background 0, set only in colour mode (black and white keeps the colour).
void colourText(const Screen& screen, int colour);
// Blanks from the text position up to column 78.
void blankToColumn78(const Screen& screen);

// Text colours; in black and white they leave the colour as it is.
void yellowText(const Screen& screen);
void lightRedText(const Screen& screen);
void brownText(const Screen& screen);
void lightBlueText(const Screen& screen);
void whiteText(const Screen& screen);

// Fixed text places of the game screen.
void clearMatchMessage(const Screen& screen);
void clearSidePanel(const Screen& screen);
void clearRow23(const Screen& screen);
void clearRow24(const Screen& screen);
void showHelpLine(const Screen& screen);

// Writes text at a row and column of the screen.
void printAt(const Screen& screen, int row, int column, std::string_view text);
void printAt(const Screen& screen, TextPlace place, std::string_view text);

}  // namespace lap
