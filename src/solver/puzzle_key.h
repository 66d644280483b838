#pragma once
#include <array>
#include <cstdint>

#include "game/stones.h"

namespace lap {

// What makes a deal the puzzle it is. Two deals are the same puzzle when one becomes the other by
// renaming the patterns, renaming the symbols, or swapping the parts patterns and symbols play
// (the rules treat the two alike), and by turning the board half round (which swaps the starting
// squares in pairs). The key numbers the patterns and symbols in order of first appearance, of
// the deal and of its turned form, and keeps the least.
using PuzzleKey = std::array<uint16_t, kStones>;
PuzzleKey puzzleKey(const Deal& deal);

}  // namespace lap
