/*
 * Gives a hint for the current stone by copying the deal, board, move number and score into a
 * solver position and running a width-bounded search. The stone then blinks on the first move the
 * search returns, or a message says that no square takes it.
 */
#include "game/hint.h"

#include "input/key_wait.h"
#include "screen/layout.h"
#include "screen/stones_draw.h"
#include "solver/solver.h"

namespace lap {

namespace {

// The search is bounded by its width, so the same position always gets the same hint; the
// second is only a cap for a slow machine.
constexpr size_t kHintWidth = 1024;
constexpr std::chrono::milliseconds kHintBudget{1000};
constexpr double kBlinkSeconds = 0.2;

}  // namespace

void showHint(Context& ctx) {
  GameState& game = ctx.game;
  // Before move 7 the starting stones are still being laid, and past the last stone there is none
  // to hint, so nothing is shown.
  if (game.moveNumber < 7 || game.moveNumber > kStones) return;
  Position position;
  position.deal = ctx.deal;
  position.board = ctx.board;
  position.moveNumber = game.moveNumber;
  position.score = game.scores;
  SolveOptions options;
  options.budget = kHintBudget;
  options.maxWidth = kHintWidth;
  options.betweenLayers = [&ctx] { ctx.machine.serviceWithoutWaiting(); };
  const SolverResult result = solve(position, options);
  if (ctx.mouseInUse()) ctx.machine.hidePointer();
  if (result.moves.empty()) {
    clearRow23(ctx);
    brownText(ctx);
    printAt(ctx, 23, 1, "No square takes this stone. Use F10 to end game or use the take-back option.");
    keyWait(ctx);
    clearRow23(ctx);
  } else {
    const Square square = result.moves.front();
    const StoneCode stone = ctx.deal[game.moveNumber];
    clearRow23(ctx);
    lightBlueText(ctx);
    printAt(ctx, 23, 1, "Hint: the stone blinks where it scores best. Press any key to go on.");
    // Blinks in 0.2-second halves until a key arrives in either half, then clears the square,
    // since a hint never lays the stone.
    for (;;) {
      drawStoneCode(ctx, square.column, square.row, stone);
      if (!keyWithin(ctx, kBlinkSeconds).empty()) break;
      clearSquare(ctx, square.column, square.row);
      if (!keyWithin(ctx, kBlinkSeconds).empty()) break;
    }
    clearSquare(ctx, square.column, square.row);
    clearRow23(ctx);
    whiteText(ctx);
  }
  if (ctx.mouseInUse()) ctx.machine.showPointer();
}

}  // namespace lap
