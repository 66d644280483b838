#include "files/kept_game.h"

#include <string>
#include <string_view>

#include "files/file_failure.h"
#include "formats/number_text.h"
#include "screen/layout.h"

namespace lap {

namespace {

KeptStamp stampOf(const GameState& game, const GameUi& ui, const Setup& setup) {
  return {game.position.moveNumber(), game.position.takeBacks(), ui.easyMode.isOn(), game.timerState,
          setup.timerSetting,         setup.savedTimerSetting,   game.clockReference};
}

constexpr std::string_view kNotKept = " Game not kept: ";
constexpr int kNotKeptColumn = 5;

void tellKeepFailure(const Screen& screen, int error) {
  const char* reason = fileFailureReason(screen.machine.files(), error);
  const std::string text = std::string(kNotKept) + (reason ? reason : "error" + numberText(static_cast<float>(error)));
  printAt(screen, place::kMessage.row, kNotKeptColumn, text);
  blankToColumn78(screen);
}

// Whether the message row shows nothing, or shows that the game is not kept.
bool messageRowBlank(const Display& display) {
  return display.shownRowText(place::kMessage.row).find_first_not_of(' ') == std::string::npos;
}
bool messageRowTellsNotKept(const Display& display) {
  return display.shownRowText(place::kMessage.row).substr(kNotKeptColumn - 1).starts_with(kNotKept);
}

KeptGame keptGameNow(const Context& ctx) {
  return keptGameOf(ctx.game, ctx.ui, ctx.setup, ctx.machine.clock().secondsSinceMidnight());
}

}  // namespace

KeptGame keptGameOf(const GameState& game, const GameUi& ui, const Setup& setup, double secondsSinceMidnight) {
  KeptGame kept{game.position, game.gameNumber, setup.timerSetting,
                static_cast<float>(secondsSinceMidnight - (game.clockReference + 60.0 * setup.timerSetting))};
  kept.easyMode = ui.easyMode.isOn();
  kept.timerState = game.timerState;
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
  ctx.game.keepFailing = error;
  if (error) tellKeepFailure(ctx.screen(), error);
}

KeepingScope::~KeepingScope() {
  KeptGameStore& store = ctx_.machine.keptGame();
  // A game that has ended stays kept as its end left it until its score is in the Hall of Fame.
  if (ctx_.game.over) store.release();
  else store.leave(keptGameNow(ctx_));
}

void journalGame(Context& ctx) {
  GameState& game = ctx.game;
  if (!game.kept || game.over) return;
  const KeptStamp now = stampOf(game, ctx.ui, ctx.setup);
  if (now != *game.kept) {
    game.kept = now;
    KeptGameStore& store = ctx.machine.keptGame();
    const int error = store.keeping() ? store.record(keptGameNow(ctx)) : store.begin(keptGameNow(ctx));
    if (error == fileError::kFileAlreadyOpen) {
      printAt(ctx.screen(), 23, 5, " This game is not kept: another window plays one in this folder");
      game.kept.reset();
      game.keepFailing = 0;
      return;
    }
    if (error && !game.keepFailing) tellKeepFailure(ctx.screen(), error);
    // Kept again: the word that it was not goes.
    if (!error && game.keepFailing && messageRowTellsNotKept(ctx.display())) clearRow23(ctx.screen());
    game.keepFailing = error;
  }
  // A failure that a message covered is told again once that message has gone.
  if (game.keepFailing && messageRowBlank(ctx.display())) tellKeepFailure(ctx.screen(), game.keepFailing);
}

void endKeeping(Context& ctx) {
  ctx.machine.keptGame().end();
  ctx.game.kept.reset();
}

void keepGameNow(Context& ctx) {
  if (ctx.game.kept && !ctx.game.over) ctx.machine.keptGame().recordSynced(keptGameNow(ctx));
}

}  // namespace lap
