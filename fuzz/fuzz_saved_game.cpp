// A saved game from any bytes: read as the load reads it, then replayed through the rules and
// drawn, as the game would lay its stones.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/saved_game_format.h"
#include "game/rules.h"
#include "platform/headless/headless_machine.h"
#include "screen/layout.h"
#include "screen/stones_draw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static lap::HeadlessMachine machine(lap::MachineOptions{}, {});
  static lap::Context ctx(machine);
  const auto game = lap::parseSavedGame(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!game) return 0;
  lap::Board board;
  lap::ScoreState score;
  for (int i = 1; i <= 6; ++i) {
    board.set(lap::kStartingSquares[i - 1].column, lap::kStartingSquares[i - 1].row, game->deal[i]);
    lap::drawStoneCode(ctx, lap::kStartingSquares[i - 1].column, lap::kStartingSquares[i - 1].row, game->deal[i]);
  }
  for (int i = 7; i <= lap::kStones; ++i) {
    const lap::Square s = game->replay[i];
    if (!lap::isOnBoard(s.column, s.row) || board.at(s.column, s.row) != 0) continue;
    const lap::MatchKind kind = lap::decidePlacement(lap::countNeighbours(board, game->deal[i], s.column, s.row));
    if (kind == lap::MatchKind::None) continue;
    if (lap::isInnerSquare(s.column, s.row)) lap::scoreMatch(score, kind);
    board.set(s.column, s.row, game->deal[i]);
    lap::drawStoneCode(ctx, s.column, s.row, game->deal[i]);
  }
  return 0;
}
