/*
 * Shows what laying a stone does and searches the board for squares that take the current stone. A
 * search runs every square through searchTest under a SilentSearch, which mutes tunes and puts the
 * cursor back, so judging sounds and moves nothing. checkMatches blinks the stone on each hit and
 * waits for input, while checkForLegalMove only counts hits and warns when there are none.
 * signalRefusal leads a mismatch back into that check.
 */
#include "course/placement.h"

#include <string>

#include "formats/number_text.h"
#include "input/key_wait.h"
#include "screen/layout.h"
#include "screen/stones_draw.h"
#include "sound/tunes.h"

namespace lap {

namespace {

// Half of a blink cycle: the stone shows for 0.2 s, then the square is empty for 0.2 s.
constexpr double kBlinkSeconds = 0.2;

// The searches test every square silently: the tunes are off while they run, and the cursor is
// put back when they end, also when a key moved it meanwhile or F10 ended the game from inside.
class SilentSearch {
 public:
  SilentSearch(Context& ctx, bool legalMoveSearch)
      : ctx_(ctx), cursor_(ctx.ui.cursor), tuneSwitch_(ctx.setup.tuneSwitch) {
    ctx.setup.tuneSwitch = kOff;
    ctx.ui.legalMoveSearch = legalMoveSearch;
  }
  ~SilentSearch() {
    ctx_.ui.cursor = cursor_;
    ctx_.setup.tuneSwitch = tuneSwitch_;
    // legalMoveSearch goes back to false, not to the value it had before the search.
    ctx_.ui.legalMoveSearch = false;
  }
  // Not copyable: a copy's destructor would restore the saved state a second time.
  SilentSearch(const SilentSearch&) = delete;
  SilentSearch& operator=(const SilentSearch&) = delete;

 private:
  Context& ctx_;
  Square cursor_;
  Switch tuneSwitch_;
};

void showMatchText(const Screen& screen, MatchKind kind) {
  // Indexed by the match kind less one, so the kind must be one of these four counted from 1; only
  // the demo prints it.
  static const char* texts[4] = {"1 way match", "2 way match", "3 way match", " Zavevo !  "};
  if (screen.setup.demo) printAt(screen, place::kMatchText, texts[static_cast<int>(kind) - 1]);
}

// One square of a search: what the test of a square shows there (the demo names every match),
// and whether the stone may be laid on it.
bool searchTest(Context& ctx, Square square) {
  GameState& game = ctx.game;
  const Judgement judgement = game.position.judge(square);
  // A stone with no neighbour stops automatic play, except in checkForLegalMove's search, which
  // would otherwise switch it off just by testing every square.
  if (judgement.refusal == Refusal::NoNeighbour && ctx.ui.autoPlay.isOn() && !ctx.ui.legalMoveSearch)
    ctx.ui.autoPlay = kOff;
  if (!judgement.legal()) return false;
  showMatchText(ctx.screen(), judgement.kind);
  // A legal judgement counts only on an empty square.
  return game.position.board().at(square.column, square.row) == 0;
}

}  // namespace

void signalRefusal(Context& ctx, Refusal refusal) {
  if (ctx.setup.tuneSwitch.isOn()) ctx.events.playMusic(tune::kRefusal);
  if (refusal == Refusal::NoNeighbour && ctx.ui.autoPlay.isOn()) ctx.ui.autoPlay = kOff;
  // A mismatch leads to a search of the whole board, which warns if no square takes the stone.
  if (refusal == Refusal::Mismatch) checkForLegalMove(ctx);
}

void showLaidStone(const Screen& screen, const LaidStone& laid) {
  if (laid.scored) {
    yellowText(screen);
    printAt(screen, place::kPointsLine, numberText(laid.points) + (laid.kind == MatchKind::OneWay ? "point   " : "points   "));
  }
  showMatchText(screen, laid.kind);
}

InputEvent blinkStoneUntilInput(const Screen& screen, Square square, StoneCode stone) {
  for (bool shown = true;; shown = !shown) {
    if (shown) drawStoneCode(screen, square.column, square.row, stone);
    else clearSquare(screen, square.column, square.row);
    // Any key or button within the half cycle ends the blink, and the square is cleared whichever
    // phase it was in.
    if (const auto input = pressWithin(screen.events, kBlinkSeconds)) {
      clearSquare(screen, square.column, square.row);
      return *input;
    }
  }
}

void checkMatches(Context& ctx) {
  GameState& game = ctx.game;
  Machine& m = ctx.machine;
  if (ctx.setup.tuneSwitch.isOn()) confirmationBeep(ctx.events, ctx.setup);
  if (ctx.mouseInUse()) m.pointer().hide();
  lightBlueText(ctx.screen());
  printAt(ctx.screen(), place::kMessage,
          ctx.mouseInUse() ? "Press Left Mouse button for next match                "
                           : "Press ENTER for next match                ");
  int count = 0;
  {
    // Scoped so that the cursor and the tunes are back before the count is shown.
    const SilentSearch silent(ctx, false);
    const StoneCode stone = game.position.currentStone();
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        if (!searchTest(ctx, {column, row})) continue;
        ++count;
        // Each hit waits for input before the search goes on to the next square, row by row.
        blinkStoneUntilInput(ctx.screen(), {column, row}, stone);
      }
    }
  }
  lightRedText(ctx.screen());
  printAt(ctx.screen(), place::kResultLine, numberText(static_cast<float>(count)) + "matches found");
  ctx.display().newLine();
  if (ctx.setup.soundSwitch.isOn()) {
    ctx.events.tone(1500, 2);
    ctx.events.tone(3000, 2);
    ctx.events.tone(4500, 2);
  }
  keyWait(ctx);
  clearRow23(ctx.screen());
  // Blanks the result line and the row below it, 18 columns each.
  printAt(ctx.screen(), place::kResultLine.row + 1, place::kResultLine.column, std::string(18, ' '));
  printAt(ctx.screen(), place::kResultLine, std::string(18, ' '));
  if (ctx.mouseInUse()) m.pointer().show();
}

void checkForLegalMove(Context& ctx) {
  Machine& m = ctx.machine;
  if (ctx.mouseInUse()) m.pointer().hide();
  int count = 0;
  {
    const SilentSearch silent(ctx, true);
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column) count += searchTest(ctx, {column, row});
  }
  // One legal empty square is enough: the pointer comes back and nothing is shown.
  if (count != 0) {
    if (ctx.mouseInUse()) m.pointer().show();
    return;
  }
  clearRow23(ctx.screen());
  brownText(ctx.screen());
  printAt(ctx.screen(), place::kMessage, "You have no legal move. Use F10 to end game or use the take-back option.");
  clearRow24(ctx.screen());
  printAt(ctx.screen(), place::kSecondMessage, "Now press the ENTER key or the left mouse button.");
  if (!ctx.setup.soundSwitch.isOff()) {
    for (int i = 0; i < 10; ++i) {
      ctx.events.tone(200, 1);
      ctx.events.tone(600, 1);
    }
  }
  keyWait(ctx);
  clearRow23(ctx.screen());
  clearRow24(ctx.screen());
  if (!ctx.setup.soundSwitch.isOff()) ctx.events.tone(440, 3);
  if (ctx.mouseInUse()) m.pointer().show();
}

}  // namespace lap
