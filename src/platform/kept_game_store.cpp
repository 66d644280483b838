#include "platform/kept_game_store.h"

#include <string_view>

namespace lap {

namespace {

// A kept game is a saved game and a few lines more.
constexpr size_t kKeptGameBytes = 64 << 10;
// What stands in the file of a game that has ended when the file could not be removed.
constexpr std::string_view kEndedMark = "This game has ended.\r\n";
constexpr int kSetAsideNames = 100;

}  // namespace

KeptGameStore::Found KeptGameStore::look() const {
  Found found;
  auto file = files_.readFirst(kFileName, kKeptGameBytes);
  if (!file.ok()) return found;
  // Then the lock. A program that plays the kept game holds it from before its first write until
  // after its last, so the file is read again under it: a game that ended in between is gone, not
  // waiting. A file another program holds is only read, never removed or set aside.
  std::optional<FileLock> probe;
  bool elsewhere = false;
  if (!lock_) {
    auto taken = files_.lockDirectory(kFileName);
    elsewhere = taken.error == fileError::kFileAlreadyOpen;
    if (taken.ok()) {
      probe = std::move(taken.value);
      file = files_.readFirst(kFileName, kKeptGameBytes);
      if (!file.ok()) return found;
    }
  }
  if (file.value.starts_with(kEndedMark)) {
    if (!elsewhere) files_.removeFile(kFileName);
    return found;
  }
  found.game = parseKeptGame(file.value);
  if (elsewhere) {
    found.state = Found::State::PlayedElsewhere;
    return found;
  }
  if (!found.game) {
    found.state = Found::State::Damaged;
    for (int n = 1; n <= kSetAsideNames; ++n) {
      const std::string name = std::string(kFileName) + ".damaged" + (n > 1 ? std::to_string(n) : "");
      const int error = files_.renameFile(kFileName, name);
      if (error == fileError::kFileAlreadyExists) continue;
      if (error == 0) found.setAsideAs = name;
      break;
    }
    return found;
  }
  found.state = Found::State::Waiting;
  return found;
}

int KeptGameStore::begin(const KeptGame& game) {
  if (!lock_) {
    auto taken = files_.lockDirectory(kFileName);
    if (!taken.ok()) return taken.error;
    lock_ = std::move(taken.value);
  }
  const int error = write(game, Durability::Synced);
  if (error) lock_.reset();
  return error;
}

int KeptGameStore::record(const KeptGame& game) { return lock_ ? write(game, Durability::Unsynced) : 0; }

int KeptGameStore::recordSynced(const KeptGame& game) { return lock_ ? write(game, Durability::Synced) : 0; }

int KeptGameStore::end() {
  if (!lock_) return 0;
  int error = files_.removeFile(kFileName);
  // A file that cannot go is marked, so the game is not offered again.
  if (error && files_.replaceFile(kFileName, kEndedMark) == 0) error = 0;
  lock_.reset();
  return error;
}

int KeptGameStore::leave(const KeptGame& game) {
  if (!lock_) return 0;
  const int error = write(game, Durability::Synced);
  lock_.reset();
  return error;
}

int KeptGameStore::write(const KeptGame& game, Durability durability) {
  return files_.replaceFile(kFileName, formatKeptGame(game), durability);
}

}  // namespace lap
