#include "files/kept_game.h"

#include <cstdio>

#include "platform/files.h"

namespace lap {

namespace {

constexpr const char* kKeptGameFile = "lapidora.kept";
// The kept game is a saved game and one line more.
constexpr size_t kKeptGameBytes = 64 << 10;

}  // namespace

void keepGameInProgress(Context& ctx) {
  const GameState& game = ctx.game;
  if (game.over || ctx.setup.demo || game.position.moveNumber() < kFirstMove) return;
  const float standing = static_cast<float>(ctx.machine.secondsSinceMidnight() -
                                            (game.clockReference + 60.0 * ctx.setup.timerSetting));
  const KeptGame kept{game.position, game.gameNumber, ctx.setup.timerSetting, standing};
  if (const int error = ctx.machine.files().replaceFile(kKeptGameFile, formatKeptGame(kept)))
    std::fprintf(stderr, "lapidora: the game in progress could not be kept (error %d)\n", error);
}

bool keptGameWaiting(const Context& ctx) { return ctx.machine.files().checkReadable(kKeptGameFile) == 0; }

std::optional<KeptGame> takeKeptGame(Context& ctx) {
  const auto file = ctx.machine.files().readFirst(kKeptGameFile, kKeptGameBytes);
  if (!file.ok()) return std::nullopt;
  forgetKeptGame(ctx);
  return parseKeptGame(file.value);
}

void forgetKeptGame(Context& ctx) { ctx.machine.files().removeFile(kKeptGameFile); }

}  // namespace lap
