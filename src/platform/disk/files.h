#pragma once
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lap {

// Error numbers of the program's error handler for file and device failures.
namespace fileError {
constexpr int kOutOfStringSpace = 14;  // a file larger than its kind can be
constexpr int kDeviceFault = 25;
constexpr int kBadFileName = 52;
constexpr int kFileNotFound = 53;
constexpr int kDeviceIo = 57;
constexpr int kDiskFull = 61;
constexpr int kPastEnd = 62;
constexpr int kFileAlreadyOpen = 55;  // another game holds the lock
constexpr int kFileAlreadyExists = 58;
constexpr int kBadName = 64;
constexpr int kTooManyFiles = 67;
constexpr int kDeviceUnavailable = 68;
constexpr int kPermissionDenied = 70;
constexpr int kPathFileAccess = 75;
constexpr int kPathNotFound = 76;
}  // namespace fileError

enum class FileOp { Open, Read, Write, Rename, Delete };

// How a replace reaches the disk: synced (the file and its folder) before it counts as done, or
// left to the system, for a file written again and again that is synced when it matters.
enum class Durability { Synced, Unsynced };

int errorNumberFromErrno(int errnoValue);

// How often a system call is run again when a signal interrupts it before it counts as failed.
constexpr int kInterruptedRetries = 100;

// Runs a system call (returning -1 and errno on failure) again while a signal interrupts it, up to
// kInterruptedRetries times in all: one that keeps being interrupted fails with EINTR instead of
// holding the game in a loop.
template <typename Call>
auto retryInterrupted(Call call) -> decltype(call()) {
  for (int attempt = 1;; ++attempt) {
    const auto result = call();
    if (result >= 0 || errno != EINTR || attempt >= kInterruptedRetries) return result;
  }
}

template <typename T>
struct FileResult {
  int error = 0;
  T value{};
  bool ok() const { return error == 0; }
};

// An exclusive lock on a lock file, held until the object goes, with the shared lock taken with
// it (if any), whose release runs then.
class FileLock {
 public:
  FileLock() = default;
  explicit FileLock(int descriptor) : descriptor_(descriptor) {}
  FileLock(FileLock&& other) noexcept
      : descriptor_(std::exchange(other.descriptor_, -1)), release_(std::exchange(other.release_, {})) {}
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();
  bool held() const { return descriptor_ >= 0; }
  // Taken where nothing can be locked: it keeps no other program out.
  bool locksNothing() const { return descriptor_ < 0 && !release_; }
  void releaseAlso(std::function<void()> release) { release_ = std::move(release); }

 private:
  void release();
  int descriptor_ = -1;
  std::function<void()> release_;
};

// Files in one directory, by name. Every operation reports 0 or the error number of its failure.
// A name that does not exist as written falls back to a case-insensitive match, as on the
// original file system.
//
// Reading takes regular files only, opened without blocking, so a pipe or a device in a file's
// place is refused (75) instead of hanging, and never more than a limit of bytes: a longer file
// is refused (14), or only its first part is read where that is all the reader needs.
// Replacing a file writes a temporary file beside it (".NAME.lapidora-XXXXXX") and renames it over
// the old one, so a crash or a full disk never leaves a half-written or missing file, and a link
// in the file's place is replaced, never followed; a folder, a pipe or a device there is refused
// (75). The new file keeps the old one's mode, a file nobody may write is not replaced (70), and
// a file made new gets 0666 less the umask. Appending never follows a link either.
class FileSystem {
 public:
  using FaultHook = std::function<int(FileOp)>;
  // Runs after every file written, replaced or appended to; an error number fails the write.
  using WrittenHook = std::function<int()>;
  // Takes a lock that other programs sharing the files hold another way (a browser's other
  // tabs), waiting up to the patience: 0 and the lock's release, or 55 while another holds it.
  using SharedLockHook = std::function<FileResult<std::function<void()>>(std::string_view, std::chrono::milliseconds)>;
  // Why an operation failed, in the words of a front end whose files are kept another way (a
  // browser's storage), for the error numbers it gives; nothing for the others.
  using FailureWordsHook = std::function<const char*(int)>;
  explicit FileSystem(std::filesystem::path directory = ".", FaultHook fault = {}, WrittenHook written = {},
                      SharedLockHook sharedLock = {}, FailureWordsHook failureWords = {});

  std::filesystem::path resolve(std::string_view name) const;
  int checkReadable(std::string_view name) const;
  // The whole file; one longer than `limit` bytes is refused.
  FileResult<std::string> readFile(std::string_view name, size_t limit) const;
  // The front end's words for a failure, if it has its own (see FailureWordsHook).
  const char* failureWords(int error) const { return failureWords_ ? failureWords_(error) : nullptr; }
  // The file's first `limit` bytes at most.
  FileResult<std::string> readFirst(std::string_view name, size_t limit) const;
  int replaceFile(std::string_view name, std::string_view content, Durability durability = Durability::Synced) const;
  // Renames a file of the directory to a new name there; a file of that name is not replaced (17
  // is kFileAlreadyExists).
  int renameFile(std::string_view from, std::string_view to) const;
  int appendFile(std::string_view name, std::string_view content) const;
  FileResult<std::vector<std::string>> listNames() const;
  // Removes a file of the directory (a missing one is no failure).
  int removeFile(std::string_view name) const;
  // The exclusive lock of a lock file (made when missing), waiting up to `patience` for it; 55
  // while another holds it still.
  FileResult<FileLock> lock(std::string_view name, std::chrono::milliseconds patience) const;
  // An exclusive lock on the directory itself, waiting up to `patience` for it (55 while another
  // holds it still), with the shared lock of the given name where one is kept. A file system that
  // has no such locks gives one that locks nothing (FileLock::locksNothing).
  FileResult<FileLock> lockDirectory(std::string_view sharedName,
                                     std::chrono::milliseconds patience = std::chrono::milliseconds(0)) const;
  // Removes the temporary files of interrupted replaces (".NAME.lapidora-XXXXXX") that are older
  // than `age`; returns how many went. Nothing else is touched.
  int removeStaleTemporaries(std::chrono::seconds age) const;

 private:
  int fault(FileOp op) const { return fault_ ? fault_(op) : 0; }
  FileResult<std::string> read(std::string_view name, size_t limit, bool firstPartOnly) const;
  int written() const { return written_ ? written_() : 0; }
  std::filesystem::path directory_;
  FaultHook fault_;
  WrittenHook written_;
  SharedLockHook sharedLock_;
  FailureWordsHook failureWords_;
};

}  // namespace lap
