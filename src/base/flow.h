#pragma once

namespace lap {

// Ways out of the running flow that never return; each is caught by the one level that owns it.
struct FullRestart {};  // start-up from the beginning: intro, title, switches
struct MenuRestart {};  // start-up from the settings, then the main menu
struct MenuTop {};      // back to the main menu's top, keeping the settings
struct Shutdown {};     // the farewell, then the end of the program
struct ProgramEnd {     // the end of the program at once (the fatal report, a failed start)
  int exitStatus = 0;
};
struct EndOfGame {};    // F10 or the time-out: the end of the game from wherever the flow is
struct MachineStop {    // the machine stops (its window closed, its script ended): the run ends at once
  int exitStatus = 0;
};

}  // namespace lap
