#include "shell/errors.h"

#include <string>

#include "files/saved_game.h"
#include "platform/files.h"
#include "platform/number_text.h"
#include "screen/layout.h"
#include "shell/flow.h"

namespace lap {

namespace {

constexpr int kRetryLimit = 20;
constexpr int kSaveOffer = 30;

[[noreturn]] void fatalReport(Context& ctx, int errorNumber) {
  Display& d = ctx.display();
  // The report goes to the page on screen, wherever the failure struck.
  d.setDisplayMode(d.mode(), d.shownPage(), d.shownPage());
  d.showSoftKeys(false);
  d.clearScreen();
  printAt(ctx, 12, 1, "Error No.:" + numberText(static_cast<float>(errorNumber)) +
                          "resulted in ending the game. Write it down. Sorry");
  throw ProgramEnd{1};
}

}  // namespace

ErrorOutcome handleError(Context& ctx, int errorNumber) {
  ++ctx.errorCounter;
  ctx.display().newLine();
  if (errorNumber == fileError::kFileNotFound) throw MenuTop{};
  if (ctx.errorCounter > kSaveOffer) fatalReport(ctx, errorNumber);
  // Before the program gives up, the player is offered to keep the game.
  if (ctx.errorCounter == kSaveOffer) saveDialog(ctx);
  return ctx.errorCounter > kRetryLimit ? ErrorOutcome::Skip : ErrorOutcome::Retry;
}

void startupFailure(Context& ctx, std::string_view message) {
  Display& d = ctx.display();
  d.setDisplayMode(kTextMode, 0, 0);
  d.clearScreen();
  printAt(ctx, 12, 1, message);
  d.newLine();
  d.newLine();
  d.newLine();
  throw ProgramEnd{1};
}

}  // namespace lap
