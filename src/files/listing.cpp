#include "files/listing.h"

#include <string>

#include "formats/lines.h"
#include "input/key_wait.h"
#include "platform/disk/files.h"
#include "screen/layout.h"

namespace lap {

void showSavedGames(Context& ctx) {
  clearSidePanel(ctx.screen());
  const EventScope listing(ctx.events, {});
  // Without a listing file (the demo was running at the start, or the disk was full) the panel
  // stays empty; no other file is touched.
  constexpr size_t kListingBytes = 1 << 20;  // some 20,000 saved games
  const auto file = ctx.machine.files().readFirst(kListingFile, kListingBytes);
  int row = 13;
  if (file.ok()) {
    for (const std::string& whole : splitLines(file.value)) {
      const std::string line = whole.substr(0, 12);
      if (row >= 21) {
        printAt(ctx.screen(), 23, 60, "Press for more");
        keyWait(ctx);
        row = 13;
      }
      if (line.size() > 1 && line.size() >= 3 && line.substr(line.size() - 3) == "LPD") {
        ++row;
        printAt(ctx.screen(), row, 60, line.substr(0, 8));
      }
    }
  }
  printAt(ctx.screen(), 23, 60, "Press ENTER   ");
  keyWait(ctx);
  for (int r = 13; r <= 23; ++r) printAt(ctx.screen(), r, 60, std::string(18, ' '));
}

}  // namespace lap
