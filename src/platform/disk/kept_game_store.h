#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "formats/kept_game.h"
#include "platform/disk/files.h"

namespace lap {

// The game in progress in the play folder's "lapidora.kept", written as it changes, so that
// however the program ends (closed, killed, the power gone) the next start goes on with it.
// While a program plays the kept game it holds the folder's lock, so a second program there
// neither continues the same game nor writes over it; whoever goes on with the game or replaces
// it reads the file again under that lock. Once the game has ended the file holds its score until
// the score is in the Hall of Fame.
class KeptGameStore {
 public:
  static constexpr const char* kFileName = "lapidora.kept";
  // How long taking the kept game waits for the lock while another program only looks at it.
  static constexpr std::chrono::milliseconds kTakePatience{300};

  explicit KeptGameStore(const FileSystem& files) : files_(files) {}
  KeptGameStore(const KeptGameStore&) = delete;
  KeptGameStore& operator=(const KeptGameStore&) = delete;

  struct Found {
    enum class State { None, Waiting, PlayedElsewhere, Damaged, Unreadable, Ended } state = State::None;
    std::optional<KeptGame> game;    // Waiting, PlayedElsewhere (when it could be read)
    std::optional<EndedGame> ended;  // Ended: the score that waits to be ranked
    std::string setAsideAs;          // Damaged: the name it was given, empty when it could not be moved
    int error = 0;                   // Unreadable: why the file cannot be read
  };
  // What the folder keeps, looked at without keeping the lock. A damaged file is set aside under a
  // name of its own, never removed.
  Found look() const;
  // Takes the kept game to go on with it or to put another in its place: the folder's lock, then
  // the file read again under it. The lock stays taken (until release, leave or end) unless the
  // game is played elsewhere.
  Found take();
  // Gives the lock up without writing anything.
  void release() { lock_.reset(); }
  // Whether a game waits to be continued (one look() would find Waiting), changing nothing: a
  // damaged or ended file is left for look() to deal with and tell.
  bool waiting() const;

  // A game starts being kept here: 0, 55 while another program plays the kept game of this
  // folder, or the error of the first write (the game is then not kept).
  int begin(const KeptGame& game);
  // The game after a change, written at once; the disk has it when the system writes it out.
  // 0 or the error number; nothing is done while no game is kept.
  int record(const KeptGame& game);
  // The same, synced, when the program may be gone before it runs again (a page being hidden).
  int recordSynced(const KeptGame& game);
  // The game has ended and its score waits to be ranked: the file holds the score from now on,
  // synced. Nothing while no game is kept.
  int recordEnded(const EndedGame& ended);
  // The game has ended: its file goes (or, where it cannot, is marked ended) and the lock with it.
  int end();
  // The program leaves the game without ending it (closed, quit, restarted): written a last time,
  // synced, and the lock given up.
  int leave(const KeptGame& game);
  bool keeping() const { return lock_.has_value(); }

  // Whether the folder turned out to have no locks (another program may then play the same game),
  // said once: true the first time only.
  bool tellUnlockedOnce();

  // What the program does when the front end may go without warning (a web page hidden or left):
  // keeps the game as it stands now. It runs at once and must not wait; nothing when not set.
  void setKeeper(std::function<void()> keeper) { keeper_ = std::move(keeper); }
  void keepNow() const {
    if (keeper_) keeper_();
  }

 private:
  // What the file holds, read by a program that holds the lock (or found it held, `elsewhere`).
  Found read(FileResult<std::string> file, bool elsewhere) const;
  int write(std::string_view text, Durability durability);
  void noteLock(const FileLock& lock) const;
  const FileSystem& files_;
  std::optional<FileLock> lock_;
  std::function<void()> keeper_;
  mutable bool unlocked_ = false;
  bool unlockedTold_ = false;
  bool probed_ = false;
};

}  // namespace lap
