// Lapidora: takes the launch options out of the command line, picks the window or the headless
// front end, and runs the program on it.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "platform/headless/script.h"
#include "platform/launch_options.h"
#include "platform/sdl/sdl_machine.h"
#include "shell/program.h"
#include "solver/solve_command.h"

namespace {

int runOn(lap::Machine& machine, const std::string& commandTail) {
  try {
    return lap::runProgram(machine, commandTail);
  } catch (const lap::MachineStop& stop) {
    return stop.exitStatus;
  }
}

int runHeadless(const lap::LaunchOptions& options) {
  std::ifstream in(options.scriptPath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "lapidora: cannot read the script %s\n", options.scriptPath.c_str());
    return 2;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  lap::ParsedScript script = lap::parseScript(text);
  if (script.error) {
    std::fprintf(stderr, "%s: line %d: %s\n", options.scriptPath.c_str(), script.error->lineNumber,
                 script.error->message.c_str());
    return 2;
  }
  lap::HeadlessMachine machine(options.machine, std::move(script.lines));
  const int status = runOn(machine, options.commandTail);
  machine.finish();
  return status;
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
    return lap::runSolveCommand(options.solveNumber,
                                std::chrono::milliseconds(static_cast<long long>(options.solveSeconds * 1000)),
                                options.solveOut);
  if (options.headless) return runHeadless(options);
  try {
    lap::SdlMachine machine(options.machine, options.window);
    return runOn(machine, options.commandTail);
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "lapidora: %s\n", error.what());
    return 1;
  }
}
