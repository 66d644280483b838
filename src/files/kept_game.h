#pragma once
#include "base/context.h"
#include "formats/kept_game.h"

namespace lap {

// The game in progress is kept in the play folder as it changes (the machine's KeptGameStore),
// so closing, a crash or a lost display loses at most the move being made. The demo is not kept.

// The game in progress as the kept game holds it, with the time played until now.
KeptGame keptGameOf(const GameState& game, const GameUi& ui, const Setup& setup, double secondsSinceMidnight);

// Keeps a game from its start until it ends or the program leaves it: begun when made, left
// (written a last time and synced) when it goes by any way but the game's end; a game that has
// ended stays as its end wrote it (its score save ends it). A game that cannot
// be kept (another program plays the folder's kept game, the disk refuses) says so on row 23.
class KeepingScope {
 public:
  explicit KeepingScope(Context& ctx);
  ~KeepingScope();
  KeepingScope(const KeepingScope&) = delete;
  KeepingScope& operator=(const KeepingScope&) = delete;

 private:
  Context& ctx_;
};

// Writes the kept game when the game changed since it was last written: a stone laid, passed,
// taken back or laid again, Easy mode, the time limit, a pause. Does nothing while the game
// waits. A write that fails is told on row 23, again whenever a message covered it and has gone,
// and the word goes once a write succeeds.
void journalGame(Context& ctx);

// The game has ended and its score is in the Hall of Fame, or has none to go there: its kept game goes.
void endKeeping(Context& ctx);

// The game as it stands now, synced, when the front end may go without warning (a page hidden).
void keepGameNow(Context& ctx);

}  // namespace lap
