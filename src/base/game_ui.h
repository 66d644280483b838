#pragma once
#include "base/switch.h"
#include "game/stones.h"

namespace lap {

// The turn's interface state, apart from the game itself: where the cursor stands and how it
// moves, what the player switched on for the turn, and what the pointer did. Cleared with the game.
struct GameUi {
  Square cursor;           // a board square, a display square (13-16, 3), or off the board
  Switch skipFlag = kOff;  // F2: cursor moves pass over laid stones
  int skipCounter = 0;     // squares tried for one key while skipping
  Switch easyMode = kOff;  // "E": the next three stones show beside the current one
  Switch autoPlay = kOff;  // F1, the demo: the recorded stones are laid by themselves
  // The cursor frame shows while the player steers with keys, also with a mouse present; moving
  // or clicking the mouse afterwards hides it again.
  bool keyboardCursor = false;
  long pointerMotionsSeen = 0;   // the mouse's motions when a key last steered the cursor
  bool legalMoveSearch = false;  // the legal-move check runs: a refusal leaves auto-play on
};

}  // namespace lap
