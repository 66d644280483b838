#pragma once
#include <string>
#include <string_view>

#include "game/move.h"

namespace lap {

// The game told in words, for players who hear the screen rather than see it: a stone, a square
// of the board with what lies there or what the stone to lay would do there, and what a move did.
// Rows and columns are counted from 1, as a player counts them.

// The colours the stones are drawn in, which name their two fills.
struct StoneColours {
  int stone1 = 15;
  int stone2 = 2;
  bool blackAndWhite = false;
};

// One of the 16 colours of the screen: "black" ... "white".
std::string_view colourName(int colour);

// A stone as it looks: "white square", "striped ellipse", "triangle with a centre box", "plain
// cross"; "no stone" for 0.
std::string stoneWords(StoneCode stone, const StoneColours& colours);

// "row 3, column 5", with ", edge" on the ring of squares that never score.
std::string squareName(Square square);

// A square of the board: its name, then the stone on it, or "empty" and, while a stone waits to be
// laid, whether it fits there and how many sides would match.
std::string squareWords(const GamePosition& position, Square square, const StoneColours& colours);

// What a move did, as one sentence or two: the stone laid with its match and points, a refusal
// and why, a pass, a take-back, the end; then the stone to lay next. `after` is the game after it.
std::string outcomeWords(const Move& move, const Outcome& outcome, const GamePosition& after,
                         const StoneColours& colours);

// The end of a game: "The game ends: final score 1234.5."
std::string endWords(float finalScore);

}  // namespace lap
