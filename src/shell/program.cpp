#include "shell/program.h"

namespace lap {

void runProgram(Machine& machine, const std::string& commandTail) {
  (void)commandTail;
  Display& screen = machine.display();
  screen.setDisplayMode(kTextMode, 0, 0);
  machine.typeFile("intro.ans");
  machine.tone(4400, 1);
  while (machine.readKey().empty()) machine.poll();
  screen.setDisplayMode(kGraphicsMode, 0, 0);
  screen.drawBox(2, 2, 638, 348, 15);
  screen.drawBox(6, 6, 634, 344, 15);
  screen.drawBox(10, 10, 630, 340, 15);
  screen.moveTo(7, 28);
  screen.printText("   L A P I D O R A   ");
  screen.moveTo(23, 15);
  screen.printText("           Press SPACEBAR to continue");
  machine.playMusic("l32cbcb");
  while (machine.readKey().empty()) machine.poll();
}

}  // namespace lap
