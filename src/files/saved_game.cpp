/*
 * Saves the game in progress under a name the player types, and reads a saved game back.
 * saveDialog builds a SavedGame from the position, score and clock, formats it and replaces the
 * file (name plus kSavedGameSuffix) through the error rule; failures the player can put right are
 * shown on row 23 instead. loadGame reads at most kSavedGameBytes of the named file and parses it.
 * Both store the typed name, cut to kSavedGameNameLength, in the game's gameName.
 */
#include "files/saved_game.h"

#include <string>

#include "base/error_rule.h"
#include "base/flow.h"
#include "files/file_failure.h"
#include "formats/saved_game_format.h"
#include "platform/disk/files.h"
#include "screen/layout.h"
#include "sound/tunes.h"

namespace lap {

namespace {

// Failures a player meets when saving and can put right are told at once and the game goes on,
// where the error rule would retry them twenty times and write a line end each time, scrolling
// the game screen away.
std::string unsavedReason(const FileSystem& files, int error) {
  // A null reason means the failure is not one to show the player, and the empty result tells
  // saveDialog to leave it to the error rule.
  const char* reason = fileFailureReason(files, error);
  return reason ? std::string(" Game not saved: ") + reason : std::string();
}

SavedGame currentGame(const GameState& game, const Setup& setup, const Clock& clock) {
  const GamePosition& position = game.position;
  SavedGame saved;
  // Stones are counted from 1 through kStones.
  for (int i = 1; i <= kStones; ++i) {
    saved.placements[i] = position.placement(i);
    saved.deal[i] = position.deal()[i];
  }
  saved.score = position.score().score;
  saved.gameNumber = game.gameNumber;
  saved.timerSetting = setup.timerSetting;
  // Seconds now minus the clock reference plus the limit in seconds: reference 1000, a 5-minute
  // setting and now 1200 give 1200 - 1300 = -100.
  saved.timerStanding = static_cast<float>(clock.secondsSinceMidnight() - (game.clockReference + 60.0 * setup.timerSetting));
  saved.bonus = position.score().bonus;
  saved.bonusEarned = position.score().bonusEarned;
  saved.moveNumberNext = position.moveNumber();
  return saved;
}

}  // namespace

void saveDialog(Context& ctx) {
  confirmationBeep(ctx.events, ctx.setup);
  clearRow23(ctx.screen());
  ctx.display().moveTo(place::kMessage.row, place::kMessage.column);
  const std::string name =
      ctx.events.readLine("Game Save. Enter Name (up to 8 characters):").substr(0, kSavedGameNameLength);
  ctx.game.gameName = name;
  clearRow23(ctx.screen());
  bool saved = false;
  // A name that would reach out of the play folder, or hide the file there, is no save's name.
  std::string unsaved = name.empty() || isSavedGameName(name) ? "" : " Game not saved: a name cannot hold / or begin with .";
  if (unsaved.empty() && !name.empty()) {
    const std::string content = formatSavedGame(currentGame(ctx.game, ctx.setup, ctx.machine.clock()));
    // The lambda returns 0 for a failure it has a reason for, so the error rule does not retry it;
    // saved is still false because unsaved is then not empty.
    saved = withErrorHandling(ctx, [&] {
      const int error = ctx.machine.files().replaceFile(name + kSavedGameSuffix, content);
      unsaved = unsavedReason(ctx.machine.files(), error);
      return unsaved.empty() ? error : 0;
    }) && unsaved.empty();
  }
  confirmationBeep(ctx.events, ctx.setup);
  if (!unsaved.empty()) {
    printAt(ctx.screen(), 23, 5, unsaved);
    confirmationBeep(ctx.events, ctx.setup);
    return;
  }
  printAt(ctx.screen(), 23, 5, saved ? " Game saved             " : " Game was not saved          ");
  confirmationBeep(ctx.events, ctx.setup);
  if (saved) confirmationBeep(ctx.events, ctx.setup);
  printAt(ctx.screen(), 23, 5, std::string(40, ' '));
}

std::optional<LoadedGame> loadGame(Context& ctx) {
  printAt(ctx.screen(), place::kMessage, std::string(60, ' '));
  ctx.display().moveTo(23, 5);
  const std::string name = ctx.events.readLine("Game to Load:").substr(0, kSavedGameNameLength);
  ctx.game.gameName = name;
  if (name.empty()) {
    confirmationBeep(ctx.events, ctx.setup);
    printAt(ctx.screen(), 23, 5, " Game was not loaded         ");
    confirmationBeep(ctx.events, ctx.setup);
    return std::nullopt;
  }
  if (!isSavedGameName(name)) {
    printAt(ctx.screen(), 23, 5, " Game not loaded: a name cannot hold / or begin with .");
    confirmationBeep(ctx.events, ctx.setup);
    return std::nullopt;
  }
  std::optional<LoadedGame> loaded;
  // A file that reads but does not parse is reported as kPastEnd, so the error rule handles it
  // like a short file.
  const bool read = withErrorHandling(ctx, [&] {
    const auto file = ctx.machine.files().readFirst(name + kSavedGameSuffix, kSavedGameBytes);
    if (!file.ok()) return file.error;
    loaded = parseSavedGame(file.value);
    return loaded ? 0 : fileError::kPastEnd;
  });
  // A failed read leaves nothing loaded and gives no beep.
  if (!read) return std::nullopt;
  confirmationBeep(ctx.events, ctx.setup);
  return loaded;
}

}  // namespace lap
