// A saved game from any bytes: read as the load reads it, then replayed through the game's
// engine and drawn, as the game lays its stones. The file written from what was read reads back
// to the same squares, passes and stones once written; the replay never lays more than the 66 stones
// nor more stones than were dealt, and the score never falls below 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/context.h"
#include "formats/saved_game_format.h"
#include "game/position.h"
#include "platform/headless/headless_machine.h"
#include "screen/layout.h"
#include "screen/stones_draw.h"

namespace {

std::string written(const lap::LoadedGame& game) {
  lap::SavedGame saved;
  for (int i = 1; i <= lap::kStones; ++i) {
    saved.placements[i] = game.replay[i] == lap::kPassedSquare ? lap::Square{0, 0} : game.replay[i];
    saved.deal[i] = game.deal[i];
  }
  return lap::formatSavedGame(saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static lap::HeadlessMachine machine(lap::MachineOptions{}, {});
  static lap::Context ctx(machine);
  const auto game = lap::parseSavedGame(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!game) return 0;

  const auto once = lap::parseSavedGame(written(*game));
  if (!once) std::abort();
  const auto twice = lap::parseSavedGame(written(*once));
  if (!twice || twice->replay != once->replay || !(twice->deal == once->deal)) std::abort();

  lap::GamePosition position = lap::GamePosition::start(game->deal);
  for (int i = 1; i < lap::kFirstMove; ++i)
    lap::drawStoneCode(ctx.screen(), position.placement(i).column, position.placement(i).row, game->deal[i]);
  for (int i = lap::kFirstMove; i <= lap::kStones; ++i) {
    if (game->replay[i] == lap::kPassedSquare) {
      position.pass();
      continue;
    }
    const lap::StoneCode stone = position.currentStone();
    const auto laid = position.lay(game->replay[i]);
    if (!laid) break;
    lap::drawStoneCode(ctx.screen(), laid->square.column, laid->square.row, stone);
  }
  const int laid = position.moveNumber() - lap::kFirstMove;
  if (laid < 0 || laid > lap::kStones - 6) std::abort();
  if (position.stonesOnBoard() > position.moveNumber() - 1 || !(position.score().score >= 0)) std::abort();
  return 0;
}
