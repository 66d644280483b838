#include "course/play_move.h"

#include "base/flow.h"
#include "course/game_in_words.h"
#include "course/placement.h"
#include "formats/number_text.h"
#include "input/cursor.h"
#include "screen/layout.h"
#include "screen/stones_draw.h"
#include "sound/tunes.h"

namespace lap {

namespace {

// A refused stone: a tick where it cannot go at all, else the refusal tune and its consequences.
void presentRefusal(Context& ctx, Refusal refusal) {
  const bool bothSwitches = ctx.setup.tuneSwitch.isOn() && ctx.setup.soundSwitch.isOn();
  switch (refusal) {
    case Refusal::OffBoard:
    case Refusal::Occupied:
      if (bothSwitches) ctx.events.tone(300, 1);
      return;
    case Refusal::NoNeighbour:
    case Refusal::Mismatch: signalRefusal(ctx, refusal); return;
    case Refusal::None: return;
  }
}

// The match tune of a stone laid. With the stone shown first, the stone is drawn and presented
// before the tune begins; a game ended during the tune ends without the stone, so it goes again.
void soundMatchTune(Context& ctx, const Outcome& outcome, LayingOrder order) {
  const Square square = outcome.laid.square;
  if (order == LayingOrder::TuneFirst) {
    playMatchTune(ctx.events, ctx.setup, outcome.laid.kind);
    return;
  }
  drawStoneCode(ctx.screen(), square.column, square.row, outcome.stone);
  try {
    ctx.events.pollUntil(ctx.machine.monotonicNow());
    playMatchTune(ctx.events, ctx.setup, outcome.laid.kind);
  } catch (const EndOfGame&) {
    clearSquare(ctx.screen(), square.column, square.row);
    throw;
  }
}

void presentLaid(const Screen& screen, const GameState& game, const Outcome& outcome) {
  const Square square = outcome.laid.square;
  showLaidStone(screen, outcome.laid);
  drawStoneCode(screen, square.column, square.row, outcome.stone);
  showStatus(screen, game.position.score());
  if (game.gameNumber != 0) printAt(screen, place::kGameNumber, "Game No.:" + numberText(game.gameNumber));
}

void presentTakenBack(const Screen& screen, GameState& game, GameUi& ui, const Outcome& outcome, int movedFrom) {
  if (outcome.emptied) {
    setCursor(ui, *outcome.emptied);
    clearSquare(screen, outcome.emptied->column, outcome.emptied->row);
  }
  // A replay does not go on past the stone taken back.
  game.replay[movedFrom] = Square{0, 0};
  showStatus(screen, game.position.score());
}

}  // namespace

Outcome playMove(Context& ctx, const Move& move) {
  GameState& game = ctx.game;
  const int movedFrom = game.position.moveNumber();
  GamePosition played = game.position;
  const Outcome outcome = execute(played, move);
  // The player's own stones are felt where the machine can.
  if (move.kind == Move::Kind::Lay && move.source == MoveSource::Player)
    ctx.frontEnd.moveMade(outcome.refusal);
  switch (outcome.kind) {
    case Outcome::Kind::Refused: presentRefusal(ctx, outcome.refusal); break;
    case Outcome::Kind::Laid:
      // The tune sounds before the stone counts: a game ended meanwhile ends without it. The
      // player's own stones may show before it.
      if (move.source != MoveSource::AutoPlay)
        soundMatchTune(ctx, outcome, move.source == MoveSource::Player ? ctx.frontEnd.layingOrder() : LayingOrder::TuneFirst);
      game.position = played;
      presentLaid(ctx.screen(), game, outcome);
      break;
    case Outcome::Kind::TakenBack:
      if (ctx.mouseInUse()) ctx.machine.pointer().hide();
      game.position = played;
      presentTakenBack(ctx.screen(), game, ctx.ui, outcome, movedFrom);
      break;
    case Outcome::Kind::Passed: game.position = played; break;
    case Outcome::Kind::Ended: break;
  }
  announceMove(ctx, move, outcome);
  return outcome;
}

}  // namespace lap
