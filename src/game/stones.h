#pragma once
#include <array>
#include <cstdint>

namespace lap {

// A stone as pattern x 10 + symbol; 0 is no stone.
using StoneCode = int;

constexpr int kColumns = 12;
constexpr int kRows = 8;
constexpr int kStones = 72;

// Decoding used everywhere: the symbol is the units digit, the pattern part the code less it
// (10, 20, ... 60). Any whole number decodes without harm.
constexpr int symbolOf(StoneCode code) { return code % 10; }
constexpr int patternPartOf(StoneCode code) { return code - code % 10; }

constexpr bool isOnBoard(int column, int row) {
  return column >= 0 && column < kColumns && row >= 0 && row < kRows;
}
constexpr bool isEdgeSquare(int column, int row) {
  return column == 0 || column == kColumns - 1 || row == 0 || row == kRows - 1;
}
constexpr bool isInnerSquare(int column, int row) {
  return column >= 1 && column <= kColumns - 2 && row >= 1 && row <= kRows - 2;
}

// The 12 x 8 board. A square off the board reads as empty and cannot be written.
class Board {
 public:
  StoneCode at(int column, int row) const {
    return isOnBoard(column, row) ? squares_[row * kColumns + column] : 0;
  }
  void set(int column, int row, StoneCode code) {
    if (isOnBoard(column, row)) squares_[row * kColumns + column] = code;
  }
  void clear() { squares_.fill(0); }
  bool operator==(const Board&) const = default;

 private:
  std::array<StoneCode, kColumns * kRows> squares_{};
};

// The stones of a game in playing order, entries 1-72; entry 73 is always 0.
struct Deal {
  std::array<StoneCode, kStones + 2> entries{};
  StoneCode operator[](int i) const { return i >= 1 && i <= kStones ? entries[i] : 0; }
  StoneCode& at(int i) { return entries[i]; }
  bool operator==(const Deal&) const = default;
};

struct Square {
  int column = 0;
  int row = 0;
  bool operator==(const Square&) const = default;
};

// In a list of recorded moves: the stone was passed on, not laid.
constexpr Square kPassedSquare{-2, -2};

// Where the six starting stones go, for deal entries 1-6.
constexpr std::array<Square, 6> kStartingSquares = {
    Square{0, 0}, Square{11, 0}, Square{0, 7}, Square{11, 7}, Square{5, 3}, Square{6, 4}};

}  // namespace lap
