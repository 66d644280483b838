#include "files/kept_game.h"

#include <string>

#include "files/file_failure.h"
#include "formats/number_text.h"
#include "screen/layout.h"

namespace lap {

namespace {

KeptStamp stampOf(const GameState& game, const GameUi& ui, const Setup& setup) {
  return {game.position.moveNumber(), game.position.takeBacks(), ui.easyMode.isOn(), game.timerState,
          setup.timerSetting,         setup.savedTimerSetting,   game.clockReference};
}

void tellKeepFailure(Context& ctx, int error) {
  const char* reason = fileFailureReason(error);
  const std::string text = std::string(" Game not kept: ") +
                           (reason ? reason : "error" + numberText(static_cast<float>(error)));
  printAt(ctx.screen(), 23, 5, text);
  blankToColumn78(ctx.screen());
}

KeptGame keptGameNow(Context& ctx) {
  return keptGameOf(ctx.game, ctx.ui, ctx.setup, ctx.machine.clock().secondsSinceMidnight());
}

}  // namespace

KeptGame keptGameOf(const GameState& game, const GameUi& ui, const Setup& setup, double secondsSinceMidnight) {
  KeptGame kept{game.position, game.gameNumber, setup.timerSetting,
                static_cast<float>(secondsSinceMidnight - (game.clockReference + 60.0 * setup.timerSetting))};
  kept.easyMode = ui.easyMode.isOn();
  kept.timerState = static_cast<int>(game.timerState);
  kept.savedTimerSetting = setup.savedTimerSetting;
  return kept;
}

KeepingScope::KeepingScope(Context& ctx) : ctx_(ctx) {
  if (ctx.setup.demo) return;
  const int error = ctx.machine.keptGame().begin(keptGameNow(ctx));
  if (error == fileError::kFileAlreadyOpen) {
    printAt(ctx.screen(), 23, 5, " This game is not kept: another window plays one in this folder");
    return;
  }
  // A first write that failed is tried again at the game's next change.
  ctx.game.kept = stampOf(ctx.game, ctx.ui, ctx.setup);
  ctx.game.keepFailing = error != 0;
  if (error) tellKeepFailure(ctx, error);
}

KeepingScope::~KeepingScope() {
  // Ended games have let their kept game go already.
  ctx_.machine.keptGame().leave(keptGameNow(ctx_));
}

void journalGame(Context& ctx) {
  GameState& game = ctx.game;
  if (!game.kept || game.over) return;
  const KeptStamp now = stampOf(game, ctx.ui, ctx.setup);
  if (now == *game.kept) return;
  game.kept = now;
  KeptGameStore& store = ctx.machine.keptGame();
  const int error = store.keeping() ? store.record(keptGameNow(ctx)) : store.begin(keptGameNow(ctx));
  if (error == fileError::kFileAlreadyOpen) {
    printAt(ctx.screen(), 23, 5, " This game is not kept: another window plays one in this folder");
    game.kept.reset();
    return;
  }
  if (error && !game.keepFailing) tellKeepFailure(ctx, error);
  game.keepFailing = error != 0;
}

void endKeeping(Context& ctx) {
  ctx.machine.keptGame().end();
  ctx.game.kept.reset();
}

void keepGameNow(Context& ctx) {
  if (ctx.game.kept && !ctx.game.over) ctx.machine.keptGame().recordSynced(keptGameNow(ctx));
}

}  // namespace lap
