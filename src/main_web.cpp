// Lapidora in the browser: the page hands over its launch options (from its address), and the
// program runs on the browser's machine in the browser's own time.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/launch/launch_options.h"
#include "platform/launch/local_time.h"
#include "platform/web/web_machine.h"
#include "platform/web/web_shared_hall.h"
#include "shell/program.h"

EM_JS(void, lapidoraProgramEnded, (int status), { Module.lapidoraPage.programEnded(status); });

int main(int argc, char** argv) {
  const lap::LaunchOptions options = lap::parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s\n", options.error.c_str());
    return 2;
  }
  lap::MachineOptions machineOptions = options.machine;
  if (const auto now = lap::localTimeNow()) lap::startAt(machineOptions, *now, options.clockGiven, options.dateGiven);
  lap::WebMachine machine(machineOptions);
  lap::WebSharedHall sharedHall;
  const int status = lap::runProgram(
      machine, {machine, sharedHall, [&machine](const lap::GamePosition& position, const lap::SolveOptions& searched) {
                  return machine.searchForHint(position, searched);
                }},
      options.commandTail);
  // main returned to the browser at the program's first wait; the page learns of the end here.
  lapidoraProgramEnded(status);
  return status;
}
