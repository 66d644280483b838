/*
 * Shows the shared Hall of Fame's best scores. listWorldHall draws the page with a waiting line,
 * asks the shared hall for scores, then waits for a key while a callback fills in the reply once
 * it comes. worldLine lays out each entry.
 */
#include "files/world_hall.h"

#include <array>

#include "formats/number_text.h"
#include "formats/score_file.h"
#include "input/key_wait.h"
#include "screen/layout.h"

namespace lap {

namespace {

constexpr size_t kShownEntries = 20;
constexpr int kFirstEntryRow = 3;

}  // namespace

std::string worldLine(const SharedEntry& entry) {
  std::string line = formatScoreEntry(entry.name, entry.date, entry.zavevos, 0, entry.game, entry.score);
  // Take-backs are not shared, so the ten columns from 39 that the local layout gives them are
  // blanked.
  line.replace(39, 10, 10, ' ');
  // Ranks below 10 get a leading blank so their colon lines up with the two-digit ranks.
  return (entry.rank < 10 ? " " : "") + numberText(static_cast<float>(entry.rank)) + ':' + line;
}

bool listWorldHall(Context& ctx) {
  const Screen screen = ctx.screen();
  SharedHall& shared = ctx.sharedHall;
  ctx.display().clearScreen();
  printAt(screen, 1, 21, " The World's best 20 scores ");
  printAt(screen, 2, 6, kWorldHeader);
  printAt(screen, kFirstEntryRow, 6, "Asking the shared Hall of Fame...");
  const std::string local = "L=" + std::string(ctx.frontEnd.localHallName());
  printAt(screen, 24, 2, local);
  printAt(screen, 24, 40, "Press SPACE to continue");
  shared.askBestScores();
  // A click on the "L=" label in row 24 counts as the key L; any other click counts as Enter.
  const std::array targets{ClickTarget{24, 2, 1 + static_cast<int>(local.size()), KeyPress{false, 'L'}}};
  // keyWait runs this callback while it waits; it does nothing until takeBestScores has a reply.
  const KeyPress key = keyWait(ctx, targets, OtherClicks::Enter, [&] {
    const auto scores = shared.takeBestScores();
    if (!scores) return;
    // Clears the waiting line before the reply or the failure is written there; a failure is cut
    // to 73 characters so it ends by column 79.
    printAt(screen, kFirstEntryRow, 6, "");
    blankToColumn78(screen);
    if (!scores->failure.empty()) {
      printAt(screen, kFirstEntryRow, 6, scores->failure.substr(0, 73));
      return;
    }
    if (scores->entries.empty()) printAt(screen, kFirstEntryRow, 6, "No game is shared yet");
    for (size_t i = 0; i < scores->entries.size() && i < kShownEntries; ++i)
      printAt(screen, kFirstEntryRow + static_cast<int>(i), 1, worldLine(scores->entries[i]).substr(0, 79));
  });
  return key.is('L');
}

}  // namespace lap
