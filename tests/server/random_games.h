#pragma once
#include <cstdint>
#include <string>

#include "game/position.h"

namespace lap::server {

// How a random game is played.
struct RandomPlay {
  uint32_t seed = 1;
  double passChance = 0.0;  // a stone is passed on this often when it could be laid
  int movesMade = 66;       // the game stops (as F10 stops it) after this many moves
  int takeBacks = 0;
};

// A game of the engine: random legal squares, a pass where none is left.
GamePosition randomGame(float gameNumber, const RandomPlay& play);

// The game as the clients send it: a saved game whose lines are the moves made, with the
// take-backs on a 224th line.
std::string gameText(float gameNumber, const GamePosition& position);

}  // namespace lap::server
