/*
 * Turns moves to and from the two-character text the database keeps, and rebuilds a stored game's
 * saved-game file by replaying the moves on its numbered deal.
 */
#include "server/move_text.h"

#include "formats/kept_game.h"
#include "game/position.h"

namespace lap::server {

std::string movesText(const std::vector<Square>& moves) {
  std::string text;
  for (const Square square : moves) {
    if (square == kPassedSquare) {
      text += "--";
    } else {
      text += static_cast<char>('A' + square.column);
      text += static_cast<char>('0' + square.row);
    }
  }
  return text;
}

std::optional<std::vector<Square>> movesFromText(std::string_view text) {
  // Odd-length text cannot be whole pairs, and text longer than two characters for each move from
  // kFirstMove to kStones is refused before any parsing.
  if (text.size() % 2 != 0 || text.size() > 2 * (kStones - kFirstMove + 1)) return std::nullopt;
  std::vector<Square> moves;
  for (size_t i = 0; i < text.size(); i += 2) {
    if (text.substr(i, 2) == "--") {
      moves.push_back(kPassedSquare);
      continue;
    }
    // Bytes below 'A' or '0' give negative coordinates, which isOnBoard refuses.
    const Square square{text[i] - 'A', text[i + 1] - '0'};
    if (!isOnBoard(square.column, square.row)) return std::nullopt;
    moves.push_back(square);
  }
  return moves;
}

std::optional<std::string> gameFileText(float gameNumber, const std::vector<Square>& moves, int takeBacks) {
  const auto position = GamePosition::resume(numberedGame(gameNumber).deal(), moves, takeBacks, {});
  if (!position) return std::nullopt;
  return formatKeptGame(KeptGame{*position, gameNumber, 0, 0});
}

}  // namespace lap::server
