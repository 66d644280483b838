#pragma once
#include "base/screen.h"
#include "base/switch.h"
#include "game/deal.h"
#include "game/position.h"

namespace lap {

// The tile of pattern-2 stones in black and white: its bytes are the characters themselves.
constexpr const char* kBlackWhiteTile = "1011011011011011";

// Draws a stone into a square (a board square or a display square): the square is cleared, the
// symbol outlined in Board colour and the pattern drawn. In the demo the square is flashed
// first. A symbol or pattern outside 1-6 draws nothing of it.
void drawStone(const Screen& screen, int column, int row, int symbol, int patternPart);
void drawStoneCode(const Screen& screen, int column, int row, StoneCode code);

// Easy mode's preview: on, the three stones after the current one beside it; off, those squares
// cleared.
void showPreviewStones(const Screen& screen, const GamePosition& position, Switch easyMode);

// A random stone on a random board square, as decoration; the Board is not changed.
void showRandomStone(const Screen& screen, RandomGenerator& generator);

}  // namespace lap
