/*
 * Puts a one-line hint about replaying on row 23 and takes it away only while that row still shows
 * it.
 */
#include "course/replay_note.h"

#include <string>
#include <string_view>

#include "screen/layout.h"

namespace lap {

namespace {

constexpr TextPlace kNotePlace{23, 5};
constexpr std::string_view kNote = "F1 replays the game; ENTER lays the recorded stones one by one";

}  // namespace

void showReplayNote(const Screen& screen) { printAt(screen, kNotePlace, kNote); }

void clearReplayNote(const Screen& screen) {
  const std::string row = screen.display().shownRowText(kNotePlace.row);
  // Display columns count from 1, string positions from 0.
  if (row.compare(kNotePlace.column - 1, kNote.size(), kNote) == 0)
    printAt(screen, kNotePlace, std::string(kNote.size(), ' '));
}

}  // namespace lap
