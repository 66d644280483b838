// The body of POST /api/games from any bytes, read as the server reads it, and the same bytes
// proved as a saved game's text. What is taken must hold together: a kept name is 1-12
// characters, and a proved game's stored form (its moves as the database keeps them, the file
// GET /api/games/ID serves) proves again as the same game with the same score.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/cp437.h"
#include "server/move_text.h"
#include "server/player_name.h"
#include "server/submission.h"

namespace {

void checkStoredForm(const lap::server::ProvedGame& game) {
  const std::string moves = lap::server::movesText(game.moves);
  const auto readBack = lap::server::movesFromText(moves);
  if (!readBack || *readBack != game.moves) std::abort();
  const auto file = lap::server::gameFileText(game.gameNumber, *readBack, game.takeBacks);
  if (!file) std::abort();
  const auto again = lap::server::proveGame(*file);
  const auto* proved = std::get_if<lap::server::ProvedGame>(&again);
  if (proved == nullptr || lap::server::movesText(proved->moves) != moves || !(proved->finalScore == game.finalScore) ||
      proved->takeBacks != game.takeBacks || proved->zavevos != game.zavevos)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto read = lap::server::readSubmission(bytes);
  if (const auto* submission = std::get_if<lap::server::Submission>(&read)) {
    const size_t length = lap::utf8ToCp437(submission->name).size();
    if (length == 0 || length > lap::server::kNameLength) std::abort();
    checkStoredForm(submission->game);
  }
  const auto proof = lap::server::proveGame(bytes);
  if (const auto* game = std::get_if<lap::server::ProvedGame>(&proof)) checkStoredForm(*game);
  return 0;
}
