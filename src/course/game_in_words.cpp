/*
 * Tells the game in words to a front end that reads them out, and does nothing for one that does
 * not: the board square by square with the cursor and the stone to lay, each move's outcome, and
 * the final score.
 */
#include "course/game_in_words.h"

#include "formats/game_words.h"

namespace lap {

namespace {

StoneColours stoneColours(const Setup& setup) {
  return {setup.stone1Colour, setup.stone2Colour, setup.blackWhite.isOn()};
}

}  // namespace

void showTurnInWords(Context& ctx) {
  if (!ctx.frontEnd.tellsInWords()) return;
  const GamePosition& position = ctx.game.position;
  const StoneColours colours = stoneColours(ctx.setup);
  GameInWords words;
  words.squares.reserve(kRows * kColumns);
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) words.squares.push_back(squareWords(position, {column, row}, colours));
  const Square cursor = ctx.ui.cursor;
  // The cursor as an index into the row-by-row squares, e.g. row 2, column 3 gives 2*kColumns+3;
  // -1 when it is off the board.
  words.cursor = isOnBoard(cursor.column, cursor.row) ? cursor.row * kColumns + cursor.column : -1;
  words.stone = position.hasCurrentStone() ? stoneWords(position.currentStone(), colours) : "";
  ctx.frontEnd.showInWords(words);
}

void announceMove(Context& ctx, const Move& move, const Outcome& outcome) {
  if (!ctx.frontEnd.tellsInWords()) return;
  ctx.frontEnd.announce(outcomeWords(move, outcome, ctx.game.position, stoneColours(ctx.setup)));
}

void announceEnd(Context& ctx, float finalScore) {
  if (ctx.frontEnd.tellsInWords()) ctx.frontEnd.announce(endWords(finalScore));
}

}  // namespace lap
