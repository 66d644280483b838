#include "platform/disk/kept_game_store.h"

#include <string_view>
#include <utility>

namespace lap {

namespace {

// A kept game is a saved game and a few lines more.
constexpr size_t kKeptGameBytes = 64 << 10;
constexpr int kSetAsideNames = 100;

}  // namespace

KeptGameStore::Found KeptGameStore::look() const {
  auto file = files_.readFirst(kFileName, kKeptGameBytes);
  if (file.error == fileError::kFileNotFound) return {};
  // Then the lock. A program that plays the kept game holds it from before its first write until
  // after its last, so the file is read again under it: a game that ended in between is gone, not
  // waiting. A file another program holds is only read, never removed or set aside.
  std::optional<FileLock> probe;
  bool elsewhere = false;
  if (!lock_) {
    auto taken = files_.lockDirectory(kFileName);
    elsewhere = taken.error == fileError::kFileAlreadyOpen;
    if (taken.ok()) {
      noteLock(taken.value);
      probe = std::move(taken.value);
      file = files_.readFirst(kFileName, kKeptGameBytes);
    }
  }
  return read(std::move(file), elsewhere);
}

KeptGameStore::Found KeptGameStore::take() {
  if (!lock_) {
    auto taken = files_.lockDirectory(kFileName, kTakePatience);
    if (taken.error == fileError::kFileAlreadyOpen)
      return read(files_.readFirst(kFileName, kKeptGameBytes), true);
    if (!taken.ok()) {
      Found found;
      found.state = Found::State::Unreadable;
      found.error = taken.error;
      return found;
    }
    noteLock(taken.value);
    lock_ = std::move(taken.value);
  }
  return read(files_.readFirst(kFileName, kKeptGameBytes), false);
}

KeptGameStore::Found KeptGameStore::read(FileResult<std::string> file, bool elsewhere) const {
  Found found;
  if (file.error == fileError::kFileNotFound) return found;
  if (elsewhere) {
    found.state = Found::State::PlayedElsewhere;
    if (file.ok()) found.game = parseKeptGame(file.value);
    return found;
  }
  if (!file.ok()) {
    found.state = Found::State::Unreadable;
    found.error = file.error;
    return found;
  }
  if (isEndedGameText(file.value)) {
    found.ended = parseEndedGame(file.value);
    // An ended game with no score to rank is only a file that could not be removed then.
    if (found.ended && found.ended->entry.empty()) {
      files_.removeFile(kFileName);
      return {};
    }
    if (found.ended) {
      found.state = Found::State::Ended;
      return found;
    }
  } else {
    found.game = parseKeptGame(file.value);
    if (found.game) {
      found.state = Found::State::Waiting;
      return found;
    }
  }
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

bool KeptGameStore::waiting() const {
  const auto file = files_.readFirst(kFileName, kKeptGameBytes);
  if (!file.ok() || isEndedGameText(file.value) || !parseKeptGame(file.value)) return false;
  if (lock_) return true;
  // Held by another program, it is played there; the probe's lock goes with it.
  const auto probe = files_.lockDirectory(kFileName);
  if (probe.ok()) noteLock(probe.value);
  return probe.error != fileError::kFileAlreadyOpen;
}

int KeptGameStore::begin(const KeptGame& game) {
  if (!lock_) {
    auto taken = files_.lockDirectory(kFileName, kTakePatience);
    if (!taken.ok()) return taken.error;
    noteLock(taken.value);
    lock_ = std::move(taken.value);
  }
  const int error = write(formatKeptGame(game), Durability::Synced);
  if (error) lock_.reset();
  return error;
}

int KeptGameStore::record(const KeptGame& game) {
  return lock_ ? write(formatKeptGame(game), Durability::Unsynced) : 0;
}

int KeptGameStore::recordSynced(const KeptGame& game) {
  return lock_ ? write(formatKeptGame(game), Durability::Synced) : 0;
}

int KeptGameStore::recordEnded(const EndedGame& ended) {
  return lock_ ? write(formatEndedGame(ended), Durability::Synced) : 0;
}

int KeptGameStore::end() {
  if (!lock_) return 0;
  int error = files_.removeFile(kFileName);
  // A file that cannot go is marked, so the game is not offered again.
  if (error && files_.replaceFile(kFileName, formatEndedGame({})) == 0) error = 0;
  lock_.reset();
  return error;
}

int KeptGameStore::leave(const KeptGame& game) {
  if (!lock_) return 0;
  const int error = write(formatKeptGame(game), Durability::Synced);
  lock_.reset();
  return error;
}

bool KeptGameStore::tellUnlockedOnce() {
  // One probe a run finds a folder without locks before any game is played there.
  if (!probed_ && !lock_) {
    probed_ = true;
    const auto probe = files_.lockDirectory(kFileName);
    if (probe.ok()) noteLock(probe.value);
  }
  if (!unlocked_ || unlockedTold_) return false;
  unlockedTold_ = true;
  return true;
}

void KeptGameStore::noteLock(const FileLock& lock) const {
  if (lock.locksNothing()) unlocked_ = true;
}

int KeptGameStore::write(std::string_view text, Durability durability) {
  return files_.replaceFile(kFileName, text, durability);
}

}  // namespace lap
