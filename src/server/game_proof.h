#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/stones.h"
#include "server/checked.h"

namespace lap::server {

// A game whose score the engine made again from its moves.
struct ProvedGame {
  float gameNumber = 0;
  int64_t deal = 0;  // dealKey of the Game number: with the moves, the game's identity
  // The moves from the first stone after the starting ones: a square, or kPassedSquare. The
  // passes that end the game are left off: a game that stops early and one that passes its last
  // stones are the same game.
  std::vector<Square> moves;
  float finalScore = 0;  // with the end bonus for the stones not laid
  int zavevos = 0;
  int stonesOnBoard = 0;
  int takeBacks = 0;
};

// Proves a saved game's text: its Game number (line 218) must deal the same stones every time (be
// above 0), its deal must be that of its Game number, every move must
// be one the rules allow, and the score it writes (line 145) must be the one its moves make. The
// moves are those up to "=Move number next" (line 223, a 0 0 before it is a pass) or, without that
// line, those the load replays; a game that stops before its last stone ends there as F10 ends it.
// A 224th line "=Take-backs" gives the take-backs (none without it).
Checked<ProvedGame> proveGame(std::string_view text);

}  // namespace lap::server
