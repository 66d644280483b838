#include "course/placement.h"

#include <string>

#include "formats/number_text.h"
#include "input/key_wait.h"
#include "screen/layout.h"
#include "screen/stones_draw.h"
#include "sound/tunes.h"

namespace lap {

namespace {

constexpr double kBlinkSeconds = 0.2;

// The searches test every square silently: the tunes are off and the cursor is put back, also
// when a key moved it meanwhile.
struct SilentSearch {
  explicit SilentSearch(Context& c)
      : ctx(c), column(c.game.cursorColumn), row(c.game.cursorRow), tuneSwitch(c.setup.tuneSwitch) {
    ctx.setup.tuneSwitch = kOff;
  }
  void restore() {
    ctx.game.cursorColumn = column;
    ctx.game.cursorRow = row;
    ctx.setup.tuneSwitch = tuneSwitch;
  }
  Context& ctx;
  int column, row;
  Switch tuneSwitch;
};

void showMatchText(Context& ctx, MatchKind kind) {
  static const char* texts[4] = {"1 way match", "2 way match", "3 way match", " Zavevo !  "};
  if (ctx.setup.demoFlag == 1) printAt(ctx, place::kMatchText, texts[static_cast<int>(kind) - 1]);
}

// One square of a search: what the test of a square shows there (the demo names every match),
// and whether the stone may be laid on it.
bool searchTest(Context& ctx, Square square) {
  GameState& game = ctx.game;
  const Judgement judgement = game.position.judge(square);
  if (judgement.refusal == Refusal::NoNeighbour && game.autoPlay.isOn() && !game.legalMoveSearch) game.autoPlay = kOff;
  if (!judgement.legal()) return false;
  showMatchText(ctx, judgement.kind);
  return game.position.board().at(square.column, square.row) == 0;
}

}  // namespace

void signalRefusal(Context& ctx, Refusal refusal) {
  GameState& game = ctx.game;
  if (ctx.setup.tuneSwitch.isOn()) ctx.machine.playMusic(tune::kRefusal);
  if (refusal == Refusal::NoNeighbour && game.autoPlay.isOn()) game.autoPlay = kOff;
  if (refusal == Refusal::Mismatch) checkForLegalMove(ctx);
}

void showLaidStone(Context& ctx, const LaidStone& laid) {
  if (laid.scored) {
    yellowText(ctx);
    printAt(ctx, place::kPointsLine, numberText(laid.points) + (laid.kind == MatchKind::OneWay ? "point   " : "points   "));
  }
  showMatchText(ctx, laid.kind);
}

void blinkStoneUntilKey(Context& ctx, Square square, StoneCode stone) {
  for (;;) {
    drawStoneCode(ctx, square.column, square.row, stone);
    if (keyWithin(ctx, kBlinkSeconds)) break;
    clearSquare(ctx, square.column, square.row);
    if (keyWithin(ctx, kBlinkSeconds)) break;
  }
  clearSquare(ctx, square.column, square.row);
}

void checkMatches(Context& ctx) {
  GameState& game = ctx.game;
  Machine& m = ctx.machine;
  if (ctx.setup.tuneSwitch.isOn()) confirmationBeep(ctx);
  game.matchSearch = true;
  if (ctx.mouseInUse()) m.hidePointer();
  lightBlueText(ctx);
  printAt(ctx, place::kMessage,
          ctx.mouseInUse() ? "Press Left Mouse button for next match                "
                           : "Press ENTER for next match                ");
  SilentSearch silent(ctx);
  int count = 0;
  const StoneCode stone = game.position.currentStone();
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      if (!searchTest(ctx, {column, row})) continue;
      ++count;
      blinkStoneUntilKey(ctx, {column, row}, stone);
    }
  }
  silent.restore();
  game.matchSearch = false;
  lightRedText(ctx);
  printAt(ctx, place::kMatchesFound, numberText(static_cast<float>(count)) + "matches found");
  ctx.display().newLine();
  if (ctx.setup.soundSwitch.isOn()) {
    m.tone(1500, 2);
    m.tone(3000, 2);
    m.tone(4500, 2);
  }
  keyWait(ctx);
  clearRow23(ctx);
  printAt(ctx, place::kMatchesFound.row + 1, place::kMatchesFound.column, std::string(18, ' '));
  printAt(ctx, place::kMatchesFound, std::string(18, ' '));
  if (ctx.mouseInUse()) m.showPointer();
}

void checkForLegalMove(Context& ctx) {
  GameState& game = ctx.game;
  Machine& m = ctx.machine;
  game.legalMoveSearch = true;
  if (ctx.mouseInUse()) m.hidePointer();
  SilentSearch silent(ctx);
  int count = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) count += searchTest(ctx, {column, row});
  silent.restore();
  if (count != 0) {
    if (ctx.mouseInUse()) m.showPointer();
    game.legalMoveSearch = false;
    return;
  }
  clearRow23(ctx);
  brownText(ctx);
  printAt(ctx, place::kMessage, "You have no legal move. Use F10 to end game or use the take-back option.");
  clearRow24(ctx);
  printAt(ctx, place::kSecondMessage, "Now press the ENTER key or the left mouse button.");
  if (!ctx.setup.soundSwitch.isOff()) {
    for (int i = 0; i < 10; ++i) {
      m.tone(200, 1);
      m.tone(600, 1);
    }
  }
  keyWait(ctx);
  clearRow23(ctx);
  clearRow24(ctx);
  if (!ctx.setup.soundSwitch.isOff()) m.tone(440, 3);
  if (ctx.mouseInUse()) m.showPointer();
  game.legalMoveSearch = false;
}

}  // namespace lap
