/*
 * Applies the placement rules to the current stone, with its tunes, points line and refusal
 * reactions, and runs two silent sweeps over every square. The sweeps call testPlacement on each
 * square with tunes off and testOnly set, then put back the score, move number, cursor and tune
 * switch through SearchSave. While a sweep runs, the matchSearch and legalMoveSearch flags keep
 * testPlacement's refusal path from starting another search.
 */
#include "game/placement.h"

#include <string>

#include "game/rules.h"
#include "input/key_wait.h"
#include "platform/number_text.h"
#include "screen/layout.h"
#include "screen/stones_draw.h"
#include "sound/tunes.h"

namespace lap {

namespace {

constexpr double kMatchBlinkSeconds = 0.2;

// What the searches put aside while they test every square silently.
struct SearchSave {
  // Saves first, then silences tunes (-1) and sets testOnly, so the tests neither play nor score;
  // restore must be called to undo both.
  explicit SearchSave(Context& c)
      : ctx(c),
        scores(c.game.scores),
        moveNumber(c.game.moveNumber),
        column(c.game.cursorColumn),
        row(c.game.cursorRow),
        tuneSwitch(c.setup.tuneSwitch) {
    ctx.setup.tuneSwitch = -1;
    ctx.game.testOnly = true;
  }
  void restore() {
    ctx.game.scores = scores;
    ctx.game.moveNumber = moveNumber;
    ctx.game.cursorColumn = column;
    ctx.game.cursorRow = row;
    ctx.setup.tuneSwitch = tuneSwitch;
    ctx.game.testOnly = false;
  }
  Context& ctx;
  ScoreState scores;
  int moveNumber, column, row, tuneSwitch;
};

void refuse(Context& ctx) {
  if (ctx.setup.tuneSwitch == 1) ctx.machine.playMusic(tune::kRefusal);
}

}  // namespace

bool testPlacement(Context& ctx, int column, int row) {
  GameState& game = ctx.game;
  game.placementResult = false;
  const StoneCode stone = ctx.deal[game.moveNumber];
  const NeighbourCounts counts = countNeighbours(ctx.board, stone, column, row);
  // A square with no occupied neighbour is refused; in auto-play, outside the legal-move search,
  // this hands the game back to the player.
  if (counts.occupied == 0) {
    refuse(ctx);
    if (game.autoPlay == 1 && !game.legalMoveSearch) game.autoPlay = -1;
    return false;
  }
  const MatchKind kind = decidePlacement(counts);
  if (kind == MatchKind::None) {
    refuse(ctx);
    // Outside the sweeps, a mismatch at once checks whether the stone fits anywhere; inside them
    // this is skipped, because the check itself calls this function.
    if (!game.legalMoveSearch && !game.matchSearch) checkForLegalMove(ctx);
    return false;
  }
  playMatchTune(ctx, kind);
  // Only inner squares score and print the points line; a legal edge square is accepted but earns
  // nothing.
  if (!game.testOnly && isInnerSquare(column, row)) {
    const float points = scoreMatch(game.scores, kind);
    yellowText(ctx);
    printAt(ctx, 13, 59, numberText(points) + (kind == MatchKind::OneWay ? "point   " : "points   "));
  }
  game.placementResult = true;
  if (ctx.setup.demoFlag == 1) {
    static const char* texts[4] = {"1 way match", "2 way match", "3 way match", " Zavevo !  "};
    printAt(ctx, 12, 60, texts[static_cast<int>(kind) - 1]);
  }
  return true;
}

void checkMatches(Context& ctx) {
  GameState& game = ctx.game;
  Machine& m = ctx.machine;
  if (ctx.setup.tuneSwitch == 1) confirmationBeep(ctx);
  game.matchSearch = true;
  if (ctx.mouseInUse()) m.hidePointer();
  lightBlueText(ctx);
  printAt(ctx, 23, 1,
          ctx.mouseInUse() ? "Press Left Mouse button for next match                "
                           : "Press ENTER for next match                ");
  SearchSave saved(ctx);
  int count = 0;
  const StoneCode stone = ctx.deal[game.moveNumber];
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // testPlacement ignores whether the square is taken, so occupied squares are skipped after
      // the test.
      if (!testPlacement(ctx, column, row) || ctx.board.at(column, row) != 0) continue;
      ++count;
      for (;;) {
        drawStoneCode(ctx, column, row, stone);
        if (!keyWithin(ctx, kMatchBlinkSeconds).empty()) break;
        clearSquare(ctx, column, row);
        if (!keyWithin(ctx, kMatchBlinkSeconds).empty()) break;
      }
      clearSquare(ctx, column, row);
    }
  }
  saved.restore();
  game.matchSearch = false;
  lightRedText(ctx);
  printAt(ctx, 21, 60, numberText(static_cast<float>(count)) + "matches found");
  ctx.display().newLine();
  if (ctx.setup.soundSwitch == 1) {
    m.tone(1500, 2);
    m.tone(3000, 2);
    m.tone(4500, 2);
  }
  keyWait(ctx);
  clearRow23(ctx);
  printAt(ctx, 22, 60, std::string(18, ' '));
  printAt(ctx, 21, 60, std::string(18, ' '));
  if (ctx.mouseInUse()) m.showPointer();
}

void checkForLegalMove(Context& ctx) {
  GameState& game = ctx.game;
  Machine& m = ctx.machine;
  game.legalMoveSearch = true;
  if (ctx.mouseInUse()) m.hidePointer();
  SearchSave saved(ctx);
  int count = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      if (testPlacement(ctx, column, row) && ctx.board.at(column, row) == 0) ++count;
  saved.restore();
  if (count != 0) {
    if (ctx.mouseInUse()) m.showPointer();
    game.legalMoveSearch = false;
    return;
  }
  clearRow23(ctx);
  brownText(ctx);
  printAt(ctx, 23, 1, "You have no legal move. Use F10 to end game or use the take-back option.");
  clearRow24(ctx);
  printAt(ctx, 24, 1, "Now press the ENTER key or the left mouse button.");
  // Unless sound is off (-1), ten low-high tone pairs sound the warning before the key wait.
  if (ctx.setup.soundSwitch != -1) {
    for (int i = 0; i < 10; ++i) {
      m.tone(200, 1);
      m.tone(600, 1);
    }
  }
  keyWait(ctx);
  clearRow23(ctx);
  clearRow24(ctx);
  if (ctx.setup.soundSwitch != -1) m.tone(440, 3);
  if (ctx.mouseInUse()) m.showPointer();
  game.legalMoveSearch = false;
}

}  // namespace lap
