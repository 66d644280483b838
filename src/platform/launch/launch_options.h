#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/devices/window_settings.h"

namespace lap {

struct LaunchOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string scriptPath;
  bool solve = false;      // --solve N: search Game number N instead of playing
  float solveNumber = 0;
  double solveSeconds = 10;  // CPU seconds of each search thread
  bool solveTimeGiven = false;
  uint64_t solvePositions = 0;  // --nodes: positions each search thread evaluates, 0 for none
  std::string solveOut;
  MachineOptions machine;
  bool clockGiven = false;  // --clock and --date override the window's system time
  bool dateGiven = false;
  WindowSettings window;
  // --server URL: the shared Hall of Fame finished games are sent to ("http://host:port").
  std::string server;
  // What is left of the command line, for the game: its DOS-style switches.
  std::string commandTail;
  std::string error;  // set when the command line is bad
};

// Takes the long options ("--name" or "--name=value") out of the command line; the other words,
// joined by blanks, are the command tail. "--" ends the options.
LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments);

std::string usageText();

}  // namespace lap
