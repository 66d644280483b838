#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/stones.h"

namespace lap {

// A saved game as the file holds it: 223 lines of number text ended by CR LF.
struct SavedGame {
  std::array<Square, kStones + 1> placements{};  // moves 1-72; (0, 0) never made
  float score = 0;
  std::array<StoneCode, kStones + 1> deal{};     // entries 1-72
  float gameNumber = 0;
  float timerSetting = 0;
  float timerStanding = 0;
  float bonus = 1;
  float bonusEarned = 0;
  int moveNumberNext = 7;
};

std::string formatSavedGame(const SavedGame& game);

// Whether a typed name names a saved game in the play folder: a file name there, with no "/" or
// "\", not beginning with "." (so not "." or ".." either). Dots elsewhere are part of the name.
bool isSavedGameName(std::string_view name);

// What a load takes from a file: the recorded squares and the deal, from lines 1-217 only. A
// stone recorded as 0 0 with recorded stones after it was passed on (kPassedSquare); from the
// first 0 0 with none after it nothing is recorded.
struct LoadedGame {
  std::array<Square, kStones + 2> replay{};
  Deal deal;
};

// Reads lines 1-217; a file with fewer lines gives nothing. A square that is not a whole number
// on the board reads as (-1, -1), off the board; a stone code is the nearest whole number.
std::optional<LoadedGame> parseSavedGame(std::string_view text);

// A value of a file line as a whole number; values that are not whole give the fallback.
int wholeValue(double value, int fallback);

}  // namespace lap
