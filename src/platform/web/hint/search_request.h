#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/position.h"

namespace lap {

// A position handed to a hint worker as whole numbers: the 72 codes of the deal, then the moves
// made, two numbers each (the column and row of the square, or those of kPassedSquare).
std::vector<int32_t> searchRequest(const GamePosition& position);
// The position again; nothing when the numbers are no game the rules allow.
std::optional<GamePosition> positionOfRequest(const int32_t* numbers, size_t count);

// Moves as two numbers each, and back.
void writeMoves(const std::vector<Square>& moves, int32_t* numbers);
std::vector<Square> movesOfNumbers(const int32_t* numbers, size_t count);

}  // namespace lap
