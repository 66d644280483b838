#include "help/quick_help.h"

#include "base/error_rule.h"
#include "formats/lines.h"
#include "input/key_wait.h"
#include "platform/disk/files.h"
#include "screen/layout.h"

namespace lap {

namespace {

void showPageZero(Context& ctx) {
  withErrorHandling(ctx, [&] { return ctx.display().setDisplayMode(ctx.setup.displayMode, 0, 0); });
}

}  // namespace

void prepareQuickHelp(Context& ctx) {
  if (ctx.quickHelpPrepared) {
    showPageZero(ctx);
    return;
  }
  ctx.quickHelpPrepared = true;
  Display& d = ctx.display();
  d.setDisplayMode(kGraphicsMode, 1, 0);
  d.clearScreen();
  if (!ctx.quickHelpNotFound) {
    // The page holds 24 lines; more than this only scrolls them away.
    constexpr size_t kQuickHelpBytes = 64 << 10;
    const auto file = ctx.machine.files().readFirst("help", kQuickHelpBytes);
    if (file.ok()) {
      d.setTextColour(15, 0);
      d.moveTo(1, 1);
      for (const auto& line : splitLines(file.value)) {
        d.printText(line);
        d.newLine();
      }
      showPageZero(ctx);
      return;
    }
    ctx.quickHelpNotFound = true;
  }
  printAt(ctx.screen(), 12, 25, "Help file was not found");
  showPageZero(ctx);
}

void showQuickHelp(Context& ctx) {
  Display& d = ctx.display();
  // The mode in force is kept: changing it would wipe the game screen.
  d.setDisplayMode(d.mode(), 0, 1);
  const EventScope page(ctx.events, {});
  keyWait(ctx);
  d.setDisplayMode(d.mode(), 0, 0);
}

}  // namespace lap
