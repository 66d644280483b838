#pragma once
#include <array>
#include <string>

#include "base/setup.h"
#include "base/switch.h"
#include "game/position.h"
#include "game/stones.h"

namespace lap {

// The current game; cleared completely between games.
struct GameState {
  float gameNumber = 0;  // 0 = none
  bool over = false;      // the game has ended: its final score is out
  GamePosition position;  // the deal, the board, the move number, the score and the moves made
  std::array<Square, kStones + 2> replay{};      // recorded squares of a loaded game or the demo
  bool replayFlag = false;  // the recorded squares are followed
  Switch easyMode = kOff;
  std::string gameName;
  double clockReference = 0;  // seconds since midnight when the game began, moved on by pauses
  Switch autoPlay = kOff;  // on: the recorded stones are laid by themselves (the demo, F1)
  Switch skipFlag = kOff;
  int skipCounter = 0;
  int cursorColumn = 0;
  int cursorRow = 0;
  // The cursor frame shows while the player steers with keys, also with a mouse present; moving
  // or clicking the mouse afterwards hides it again.
  bool keyboardCursor = false;
  long pointerMotionsSeen = 0;  // the mouse's motions when a key last steered the cursor
  TimeLimit timerState = TimeLimit::Off;
  bool legalMoveSearch = false;
};

}  // namespace lap
