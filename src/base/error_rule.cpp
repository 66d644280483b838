#include "base/error_rule.h"

#include <string>

#include "base/flow.h"
#include "formats/number_text.h"
#include "platform/disk/files.h"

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
  d.moveTo(12, 1);
  d.printText("Error No.:" + numberText(static_cast<float>(errorNumber)) +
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
  if (ctx.errorCounter == kSaveOffer && ctx.offerSave) ctx.offerSave();
  return ctx.errorCounter > kRetryLimit ? ErrorOutcome::Skip : ErrorOutcome::Retry;
}

}  // namespace lap
