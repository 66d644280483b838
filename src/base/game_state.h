#pragma once
#include <array>
#include <optional>
#include <string>

#include "base/setup.h"
#include "game/position.h"
#include "game/stones.h"
#include "solver/hint.h"

namespace lap {

// What changes the kept game of a game in progress, apart from the time that passes.
struct KeptStamp {
  int moveNumber = 0;
  int takeBacks = 0;
  bool easyMode = false;
  TimeLimit timerState = TimeLimit::Off;
  float timerSetting = 0;
  float savedTimerSetting = 0;
  double clockReference = 0;
  bool operator==(const KeptStamp&) const = default;
};

// The current game: the position and what it was dealt and replayed from, its number, name and
// clock; cleared completely between games. The turn's interface state is GameUi.
struct GameState {
  float gameNumber = 0;  // 0 = none
  bool over = false;      // the game has ended: its final score is out
  GamePosition position;  // the deal, the board, the move number, the score and the moves made
  std::array<Square, kStones + 2> replay{};      // recorded squares of a loaded game or the demo
  bool replayFlag = false;  // the recorded squares are followed
  std::string gameName;
  double clockReference = 0;  // seconds since midnight when the game began, moved on by pauses
  TimeLimit timerState = TimeLimit::Off;
  HintPlan hintPlan;              // what the hint key plans for the rest of the game
  std::optional<KeptStamp> kept;  // what the kept game was last written (or tried) with; none: not kept
  int keepFailing = 0;            // why the last write of the kept game failed (the player is told); 0: it did not
};

}  // namespace lap
