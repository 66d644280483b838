/*
 * Flattens a position into the deal's codes followed by column and row pairs of its moves, and
 * rebuilds a position from such numbers by resuming the game from that deal and those moves.
 */
#include "platform/web/hint/search_request.h"

namespace lap {

std::vector<int32_t> searchRequest(const GamePosition& position) {
  std::vector<int32_t> numbers;
  // Deal entries 1 to kStones become numbers 0 to kStones - 1.
  for (int i = 1; i <= kStones; ++i) numbers.push_back(position.deal()[i]);
  const std::vector<Square> made = position.movesMade();
  numbers.resize(numbers.size() + 2 * made.size());
  writeMoves(made, numbers.data() + kStones);
  return numbers;
}

std::optional<GamePosition> positionOfRequest(const int32_t* numbers, size_t count) {
  // Too few numbers, or an odd count of move values, is refused before the deal is read.
  if (count < kStones || (count - kStones) % 2 != 0) return std::nullopt;
  Deal deal;
  for (int i = 1; i <= kStones; ++i) deal.at(i) = numbers[i - 1];
  return GamePosition::resume(deal, movesOfNumbers(numbers + kStones, count - kStones), 0, {});
}

void writeMoves(const std::vector<Square>& moves, int32_t* numbers) {
  for (const Square& square : moves) {
    *numbers++ = square.column;
    *numbers++ = square.row;
  }
}

std::vector<Square> movesOfNumbers(const int32_t* numbers, size_t count) {
  std::vector<Square> moves;
  for (size_t i = 0; i + 1 < count; i += 2) moves.push_back({numbers[i], numbers[i + 1]});
  return moves;
}

}  // namespace lap
