/*
 * Builds the text of a saved-game file for the built-in demo from two constant tables and fixed
 * labelled lines. demoRecord builds it once in a function-local static, so every call returns the
 * same string.
 */
#include "formats/demo_record.h"

namespace lap {

namespace {

constexpr int kSquares[72][2] = {
    {0, 0}, {11, 0}, {0, 7}, {11, 7}, {5, 3}, {6, 4}, {7, 4}, {6, 5}, {4, 3}, {8, 4}, {4, 4}, {6, 6},
    {3, 3}, {5, 5},  {7, 6}, {2, 3},  {4, 2}, {7, 3}, {7, 2}, {8, 5}, {7, 1}, {6, 2}, {2, 2}, {1, 0},
    {2, 4}, {0, 1},  {1, 7}, {8, 2},  {2, 5}, {2, 6}, {1, 6}, {1, 4}, {9, 2}, {2, 1}, {3, 1}, {9, 3},
    {10, 0}, {7, 5}, {1, 2}, {3, 2},  {11, 1}, {9, 5}, {0, 4}, {10, 7}, {4, 1}, {1, 3}, {3, 5}, {5, 1},
    {9, 1}, {10, 2}, {3, 4}, {5, 0},  {1, 1}, {10, 1}, {5, 4}, {6, 0}, {6, 3}, {9, 6}, {6, 7}, {0, 5},
    {5, 7}, {11, 6}, {1, 5}, {10, 3}, {8, 3}, {4, 7}, {10, 5}, {5, 2}, {8, 1}, {4, 0}, {8, 0}, {4, 5},
};

constexpr int kStones[72] = {
    65, 34, 22, 51, 46, 13, 33, 15, 26, 32, 46, 25, 24, 12, 45, 64, 22, 33, 43, 36, 13, 45, 63, 66,
    54, 55, 26, 41, 54, 34, 24, 14, 11, 53, 53, 21, 32, 35, 66, 23, 35, 36, 12, 55, 52, 64, 44, 62,
    61, 61, 44, 62, 56, 31, 16, 63, 43, 56, 65, 15, 25, 51, 14, 21, 31, 23, 16, 42, 11, 52, 41, 42,
};

// Each value takes a line of its own, with a blank before and after it and CR LF at the end: 5
// gives " 5 \r\n".
std::string item(int value) {
  std::string text = " ";
  text += std::to_string(value);
  text += " \r\n";
  return text;
}

}  // namespace

const std::string& demoRecord() {
  static const std::string record = [] {
    std::string text;
    // Each of the 72 pairs gives two lines, its first value and then its second, so the squares
    // fill 144 lines before the score line.
    for (const auto& square : kSquares) text += item(square[0]) + item(square[1]);
    text += " 17602 =Score\r\n";
    // The 72 stone values follow, one line each, then the six labelled lines.
    for (int stone : kStones) text += item(stone);
    text += " 183 =Game number\r\n 0 =Timer setting\r\n 767.6992 =Timer standing\r\n"
            " 1024 =Bonus setting\r\n 0 =Bonus earned\r\n 73 =Move number next\r\n";
    return text;
  }();
  return record;
}

}  // namespace lap
