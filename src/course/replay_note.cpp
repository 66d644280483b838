#include "course/replay_note.h"

#include <string>
#include <string_view>

#include "screen/layout.h"

namespace lap {

namespace {

constexpr TextPlace kNotePlace{23, 5};
constexpr std::string_view kNote = "F1 replays the game; ENTER lays the recorded stones one by one";

}  // namespace

void showReplayNote(Context& ctx) { printAt(ctx, kNotePlace, kNote); }

void clearReplayNote(Context& ctx) {
  const std::string row = ctx.display().shownRowText(kNotePlace.row);
  if (row.compare(kNotePlace.column - 1, kNote.size(), kNote) == 0)
    printAt(ctx, kNotePlace, std::string(kNote.size(), ' '));
}

}  // namespace lap
