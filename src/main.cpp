// Lapidora: takes the launch options out of the command line, picks the window or the headless
// front end, and runs the program on it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/disk/files.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/script.h"
#include "platform/launch/launch_options.h"
#include "platform/launch/local_time.h"
#include "platform/disk/options_store.h"
#if LAPIDORA_SHARED_HALL
#include "platform/net/http_shared_hall.h"
#endif
#include "platform/sdl/sdl_machine.h"
#include "shell/program.h"
#include "shell/solve_command.h"

namespace {

// The shared Hall of Fame the player named, when this build has its client (one that is none
// where no server is named); nothing (with one line on standard error) when it has none.
std::unique_ptr<lap::SharedHall> connectSharedHall(const std::string& server, bool inBackground) {
  if (server.empty()) return std::make_unique<lap::SharedHall>();
#if LAPIDORA_SHARED_HALL
  return std::make_unique<lap::HttpSharedHall>(server, inBackground);
#else
  (void)inBackground;
  std::fprintf(stderr, "lapidora: this build has no shared Hall of Fame client (build it after scripts/setup.sh server)\n");
  return nullptr;
#endif
}

// The desktop's words, with stones shown before their tunes where the command line asks.
class HeadlessFrontEnd : public lap::FrontEnd {
 public:
  explicit HeadlessFrontEnd(bool stonesAtOnce) : stonesAtOnce_(stonesAtOnce) {}
  lap::LayingOrder layingOrder() override { return lap::layingOrderFor(stonesAtOnce_); }

 private:
  bool stonesAtOnce_;
};

int runHeadless(const lap::LaunchOptions& options) {
  constexpr size_t kScriptBytes = 16 << 20;
  const auto text = lap::FileSystem(".").readFile(options.scriptPath, kScriptBytes);
  if (!text.ok()) {
    std::fprintf(stderr, "lapidora: cannot read the script %s (error %d)\n", options.scriptPath.c_str(), text.error);
    return 2;
  }
  lap::ParsedScript script = lap::parseScript(text.value);
  if (script.error) {
    std::fprintf(stderr, "%s: line %d: %s\n", options.scriptPath.c_str(), script.error->lineNumber,
                 script.error->message.c_str());
    return 2;
  }
  const auto sharedHall = connectSharedHall(options.server, false);
  if (!sharedHall) return 2;
  lap::HeadlessMachine machine(options.machine, std::move(script.lines));
  HeadlessFrontEnd desktop(options.window.stonesAtOnce);
  const int status = lap::runProgram(machine, {desktop, *sharedHall}, options.commandTail);
  const bool finished = machine.finish();
  return status == 0 && !finished ? lap::HeadlessMachine::kScriptFailed : status;
}

}  // namespace

int main(int argc, char** argv) {
  const lap::LaunchOptions options = lap::parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s\n", options.error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(lap::usageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("lapidora %s\n", LAPIDORA_VERSION);
    return 0;
  }
  if (options.solve)
    return lap::runSolveCommand(options.solveNumber, options.solveSeconds, options.solvePositions, options.solveOut);
  if (options.headless) return runHeadless(options);
  // The window lives in the player's time: the system's local time of day and date.
  lap::MachineOptions machineOptions = options.machine;
  if (const auto now = lap::localTimeNow())
    lap::startAt(machineOptions, *now, options.clockGiven, options.dateGiven);
  else if (!options.clockGiven || !options.dateGiven)
    std::fprintf(stderr, "lapidora: cannot read the system clock; the game starts at its fixed time (see --clock, --date)\n");
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  lap::OptionsStore store(lap::optionsFolder(configHome ? configHome : "", home ? home : ""));
  const auto sharedHall = connectSharedHall(options.server, true);
  if (!sharedHall) return 2;
  try {
    lap::SdlMachine machine(machineOptions, options.window, std::move(store));
    const int status = lap::runProgram(machine, {machine, *sharedHall}, options.commandTail);
    machine.keepWindow();
    return status;
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "lapidora: %s\n", error.what());
    return 1;
  }
}
