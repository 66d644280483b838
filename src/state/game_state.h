#pragma once
#include <array>
#include <string>

#include "game/rules.h"
#include "game/stones.h"

namespace lap {

// The values right after a stone was laid, kept per stone for take-backs.
struct MoveRecord {
  std::array<int, 4> matchCounters{};
  float score = 0;
  float bonus = 1;
};

// The current game; cleared completely between games.
struct GameState {
  float gameNumber = 0;  // 0 = none
  int moveNumber = 0;    // the deal entry to lay next: 7-73 in a game
  ScoreState scores;
  int takeBackCount = 0;
  std::array<Square, kStones + 2> placements{};  // where stone n was laid; (0, 0) never
  std::array<MoveRecord, kStones + 2> history{};
  std::array<Square, kStones + 2> replay{};      // recorded squares of a loaded game or the demo
  int replayFlag = 0;
  int easyMode = -1;
  std::string gameName;
  double clockReference = 0;  // seconds since midnight when the game began, moved on by pauses
  int autoPlay = -1;
  int skipFlag = -1;
  int skipCounter = 0;
  int cursorColumn = 0;
  int cursorRow = 0;
  // The cursor frame shows while the player steers with keys, also with a mouse present; moving
  // or clicking the mouse afterwards hides it again.
  bool keyboardCursor = false;
  long pointerMotionsSeen = 0;  // the mouse's motions when a key last steered the cursor
  int timerState = 1;   // -1 a limit runs, 1 no limit, 0 never set
  bool testOnly = false;
  bool matchSearch = false;
  bool legalMoveSearch = false;
  bool placementResult = false;
};

}  // namespace lap
