#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/stones.h"

namespace lap::server {

// Moves as the database keeps them, two characters each: the column as a letter A-L and the row
// as a digit 0-7, or "--" for a stone passed on. The same moves always give the same text, so
// the text with the Game number names a game.
std::string movesText(const std::vector<Square>& moves);
std::optional<std::vector<Square>> movesFromText(std::string_view text);

// The saved-game file of a stored game, as the game's load reads it: the moves made (a pass is
// 0 0), its score, deal and Game number, and a 224th line with the take-backs. Nothing when the
// moves are not a game of that number.
std::optional<std::string> gameFileText(float gameNumber, const std::vector<Square>& moves, int takeBacks);

}  // namespace lap::server
