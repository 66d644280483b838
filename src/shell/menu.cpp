#include "shell/menu.h"

#include "input/key_wait.h"
#include "screen/layout.h"
#include "shell/flow.h"

namespace lap {

void runMainMenu(Context& ctx) {
  drawBoard(ctx);
  printAt(ctx, 1, 60, " ** Lapidora **");
  printAt(ctx, 13, 60, "9. Quit");
  ctx.menuActive = 1;
  ctx.stirFlag = 1;
  for (;;) {
    const std::string key = keyWait(ctx);
    if (key == "9" || key == "Q") {
      ctx.menuActive = 0;
      ctx.stirFlag = 0;
      ctx.display().clearScreen();
      throw Shutdown{};
    }
  }
}

}  // namespace lap
