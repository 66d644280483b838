#include "shell/program.h"

#include <chrono>

#include "base/context.h"
#include "base/flow.h"
#include "files/hall_of_fame.h"
#include "files/kept_game.h"
#include "files/saved_game.h"
#include "shell/menu.h"
#include "shell/startup.h"

namespace lap {

namespace {

// Every restart starts with no label line and no pointer; the screens that armed events are
// left, so nothing is armed.
void clearForRestart(Context& ctx) {
  ctx.machine.mouseReset();
  ctx.display().showSoftKeys(false);
}

// Start-up, the menu and the games, from restart to restart until the program ends.
int runRestarts(Context& ctx, const std::string& commandTail) {
  bool full = true;
  for (;;) {
    try {
      clearForRestart(ctx);
      ctx.resetForRestart();
      const KeyPress introKey = full ? startFromEntry(ctx) : KeyPress{};
      startFromSettings(ctx, full ? commandTail : "");
      runMainMenu(ctx, introKey);
    } catch (const FullRestart&) {
      full = true;
    } catch (const MenuRestart&) {
      full = false;
    } catch (const Shutdown&) {
      try {
        shutdown(ctx);
      } catch (const ProgramEnd& end) {
        return end.exitStatus;
      }
    } catch (const ProgramEnd& end) {
      return end.exitStatus;
    }
  }
}

// The game keeper of the machine for as long as the program runs.
class KeeperScope {
 public:
  explicit KeeperScope(Context& ctx) : machine_(ctx.machine) {
    machine_.keptGame().setKeeper([&ctx] { keepGameNow(ctx); });
  }
  ~KeeperScope() { machine_.keptGame().setKeeper({}); }
  KeeperScope(const KeeperScope&) = delete;
  KeeperScope& operator=(const KeeperScope&) = delete;

 private:
  Machine& machine_;
};

}  // namespace

int runProgram(Machine& machine, FrontEndParts parts, const std::string& commandTail) {
  Context ctx(machine, std::move(parts));
  ctx.offerSave = [&ctx] { saveDialog(ctx); };
  // A front end that may go without warning (a web page) has the game in progress kept when it must.
  const KeeperScope keeper(ctx);
  // Temporary files that an interrupted save left behind; a minute spares another game's save
  // that is being written right now.
  machine.files().removeStaleTemporaries(std::chrono::minutes(1));
  rankPendingScores(machine.files());
  try {
    return runRestarts(ctx, commandTail);
  } catch (const MachineStop& stop) {
    return stop.exitStatus;
  }
}

}  // namespace lap
