#include "platform/disk/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <thread>

namespace lap {

namespace fs = std::filesystem;

int errorNumberFromErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT: return fileError::kFileNotFound;
    case ENOTDIR: return fileError::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return fileError::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return fileError::kDiskFull;
    case EMFILE:
    case ENFILE: return fileError::kTooManyFiles;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return fileError::kBadName;
    case EISDIR:
    case ELOOP:
    case EBUSY:
    case ETXTBSY: return fileError::kPathFileAccess;
    case ENXIO:
    case ENODEV: return fileError::kDeviceUnavailable;
    default: return fileError::kDeviceIo;
  }
}

namespace {

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool validName(std::string_view name) {
  return !name.empty() && name.find('\0') == std::string_view::npos;
}

// Writes all bytes to a descriptor; returns 0 or an errno value.
int writeAll(int fd, std::string_view content) {
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = retryInterrupted([&] { return ::write(fd, content.data() + done, content.size() - done); });
    if (n < 0) return errno;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// A file about to be created or renamed into a folder that is not there: the path is wrong, not
// the file missing.
int creationError(int errnoValue) {
  return errnoValue == ENOENT ? fileError::kPathNotFound : errorNumberFromErrno(errnoValue);
}

// Opens a regular file for reading, without blocking; anything else in its place (a folder, a
// pipe, a device) is refused before it is opened. Returns the descriptor, or minus the error
// number.
int openRegular(const fs::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return -errorNumberFromErrno(errno);
  if (!S_ISREG(status.st_mode)) return -fileError::kPathFileAccess;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -errorNumberFromErrno(errno);
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return -fileError::kPathFileAccess;
  }
  return fd;
}

// A temporary file of a replace is ".NAME" followed by this marker and six letters or digits, so
// that no file of the player's is ever taken for one.
constexpr std::string_view kTemporaryMarker = ".lapidora-";
constexpr size_t kTemporaryLetters = 6;

bool isOwnTemporaryName(std::string_view name) {
  const size_t suffix = kTemporaryMarker.size() + kTemporaryLetters;
  if (name.size() < 2 + suffix || name[0] != '.') return false;
  const std::string_view tail = name.substr(name.size() - suffix);
  if (tail.substr(0, kTemporaryMarker.size()) != kTemporaryMarker) return false;
  return std::all_of(tail.begin() + kTemporaryMarker.size(), tail.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Creates a new temporary file beside `target` for writing, with mode 0666 so that the umask acts
// as on any new file. Returns the descriptor, or -1 with errno; `path` names the file.
int createTemporary(const fs::path& target, std::string& path) {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, kLetters.size() - 1);
  std::string hidden = ".";
  hidden += target.filename().string();
  const std::string stem = (target.parent_path() / hidden).string();
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    path = stem + std::string(kTemporaryMarker);
    for (size_t i = 0; i < kTemporaryLetters; ++i) path += kLetters[pick(random)];
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

constexpr std::chrono::milliseconds kLockRetry{2};

// Syncs a folder, so a rename into it lasts a power cut; returns 0 or an errno value.
int syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = retryInterrupted([&] { return ::fsync(fd); }) == 0 ? 0 : errno;
  ::close(fd);
  // Some file systems cannot sync a folder; the rename is as safe there as they make it.
  return error == EINVAL || error == EROFS ? 0 : error;
}

}  // namespace

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    descriptor_ = std::exchange(other.descriptor_, -1);
    release_ = std::exchange(other.release_, {});
  }
  return *this;
}

FileLock::~FileLock() { release(); }

void FileLock::release() {
  if (release_) std::exchange(release_, {})();
  if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
}

FileSystem::FileSystem(fs::path directory, FaultHook fault, WrittenHook written, SharedLockHook sharedLock,
                       FailureWordsHook failureWords)
    : directory_(std::move(directory)),
      fault_(std::move(fault)),
      written_(std::move(written)),
      sharedLock_(std::move(sharedLock)),
      failureWords_(std::move(failureWords)) {}

fs::path FileSystem::resolve(std::string_view name) const {
  const fs::path exact = directory_ / fs::path(std::string(name));
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  const fs::path parent = exact.parent_path();
  const std::string wanted = lowered(exact.filename().string());
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    if (lowered(it->path().filename().string()) == wanted) return it->path();
  }
  return exact;
}

int FileSystem::checkReadable(std::string_view name) const {
  if (!validName(name)) return fileError::kBadName;
  if (int e = fault(FileOp::Open)) return e;
  const int fd = openRegular(resolve(name));
  if (fd < 0) return -fd;
  ::close(fd);
  return 0;
}

FileResult<std::string> FileSystem::readFile(std::string_view name, size_t limit) const {
  return read(name, limit, false);
}

FileResult<std::string> FileSystem::readFirst(std::string_view name, size_t limit) const {
  return read(name, limit, true);
}

FileResult<std::string> FileSystem::read(std::string_view name, size_t limit, bool firstPartOnly) const {
  if (!validName(name)) return {fileError::kBadName, {}};
  if (int e = fault(FileOp::Open)) return {e, {}};
  const int fd = openRegular(resolve(name));
  if (fd < 0) return {-fd, {}};
  FileResult<std::string> result;
  result.error = fault(FileOp::Read);
  // One byte more than the limit tells a file that is too long.
  const size_t wanted = firstPartOnly ? limit : limit + 1;
  std::array<char, 65536> buffer;
  while (!result.error && result.value.size() < wanted) {
    const ssize_t n =
        retryInterrupted([&] { return ::read(fd, buffer.data(), std::min(buffer.size(), wanted - result.value.size())); });
    if (n < 0) result.error = errorNumberFromErrno(errno);
    if (n <= 0) break;
    result.value.append(buffer.data(), static_cast<size_t>(n));
  }
  ::close(fd);
  if (!result.error && result.value.size() > limit) result.error = fileError::kOutOfStringSpace;
  if (result.error) result.value.clear();
  return result;
}

int FileSystem::replaceFile(std::string_view name, std::string_view content, Durability durability) const {
  if (!validName(name)) return fileError::kBadName;
  const fs::path target = resolve(name);
  if (int e = fault(FileOp::Open)) return e;
  // Only a file of its own or a link gives way (the link is replaced, never followed); a folder,
  // a pipe or a device stays. The new file keeps the old one's mode, and a file that nobody may
  // write stays as it is.
  std::optional<mode_t> oldMode;
  struct stat old {};
  if (::lstat(target.c_str(), &old) == 0) {
    if (S_ISREG(old.st_mode)) {
      if ((old.st_mode & 0222) == 0) return fileError::kPermissionDenied;
      if (::access(target.c_str(), W_OK) != 0) return errorNumberFromErrno(errno);
      oldMode = old.st_mode & 0777;
    } else if (!S_ISLNK(old.st_mode)) {
      return fileError::kPathFileAccess;
    }
  }
  std::string temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0) return creationError(errno);
  int error = fault(FileOp::Write);
  if (!error) {
    const int e = writeAll(fd, content);
    const bool sync = durability == Durability::Synced;
    if (!e && sync && retryInterrupted([&] { return ::fsync(fd); }) != 0) error = errorNumberFromErrno(errno);
    if (e) error = errorNumberFromErrno(e);
  }
  if (oldMode) ::fchmod(fd, *oldMode);
  if (::close(fd) != 0 && !error) error = errorNumberFromErrno(errno);
  if (!error) error = fault(FileOp::Rename);
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = creationError(errno);
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  // The rename itself lasts only once the folder is synced.
  if (durability == Durability::Synced) {
    if (const int e = syncFolder(target.parent_path())) return errorNumberFromErrno(e);
  }
  return written();
}

int FileSystem::renameFile(std::string_view from, std::string_view to) const {
  if (!validName(from) || !validName(to)) return fileError::kBadName;
  if (int e = fault(FileOp::Rename)) return e;
  const fs::path source = resolve(from);
  const fs::path target = directory_ / fs::path(std::string(to));
  struct stat existing {};
  if (::lstat(target.c_str(), &existing) == 0) return fileError::kFileAlreadyExists;
  if (::rename(source.c_str(), target.c_str()) != 0) return creationError(errno);
  if (const int e = syncFolder(directory_)) return errorNumberFromErrno(e);
  return written();
}

int FileSystem::appendFile(std::string_view name, std::string_view content) const {
  if (!validName(name)) return fileError::kBadName;
  if (int e = fault(FileOp::Open)) return e;
  // Only a regular file of its own is appended to: a link, a pipe or a device is not opened.
  const fs::path path = resolve(name);
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return fileError::kPathFileAccess;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) return creationError(errno);
  int error = ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ? fileError::kPathFileAccess : 0;
  if (!error) error = fault(FileOp::Write);
  if (!error) {
    if (int e = writeAll(fd, content)) error = errorNumberFromErrno(e);
  }
  if (::close(fd) != 0 && !error) error = errorNumberFromErrno(errno);
  return error ? error : written();
}

FileResult<FileLock> FileSystem::lock(std::string_view name, std::chrono::milliseconds patience) const {
  if (!validName(name)) return {fileError::kBadName, {}};
  if (int e = fault(FileOp::Open)) return {e, {}};
  // flock needs no write access: a lock file another user made, or one nobody may write, serves
  // as well. A link, a pipe, a folder or a device in its place is refused for what it is.
  const int fd = ::open((directory_ / std::string(name)).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (fd < 0) return {errno == ELOOP ? fileError::kPathFileAccess : creationError(errno), {}};
  FileLock held(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return {fileError::kPathFileAccess, {}};
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // A file system that has no such locks: a single program is taken to play there.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL) break;
    if (errno != EWOULDBLOCK && errno != EINTR) return {errorNumberFromErrno(errno), {}};
    if (std::chrono::steady_clock::now() >= deadline) return {fileError::kFileAlreadyOpen, {}};
    std::this_thread::sleep_for(kLockRetry);
  }
  if (sharedLock_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    auto shared = sharedLock_(name, std::max(left, std::chrono::milliseconds(0)));
    if (!shared.ok()) return {shared.error, {}};
    held.releaseAlso(std::move(shared.value));
  }
  return {0, std::move(held)};
}

FileResult<FileLock> FileSystem::lockDirectory(std::string_view sharedName, std::chrono::milliseconds patience) const {
  if (int e = fault(FileOp::Open)) return {e, {}};
  const int fd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {errorNumberFromErrno(errno), {}};
  FileLock held(fd);
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (retryInterrupted([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) != 0) {
    if (errno != EWOULDBLOCK) {
      held = FileLock();
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) return {fileError::kFileAlreadyOpen, {}};
    std::this_thread::sleep_for(kLockRetry);
  }
  if (sharedLock_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    auto shared = sharedLock_(sharedName, std::max(left, std::chrono::milliseconds(0)));
    if (!shared.ok()) return {shared.error, {}};
    held.releaseAlso(std::move(shared.value));
  }
  return {0, std::move(held)};
}

int FileSystem::removeStaleTemporaries(std::chrono::seconds age) const {
  const auto now = std::chrono::system_clock::now();
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    struct stat status {};
    if (!isOwnTemporaryName(name) || ::lstat(it->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
    if (now - std::chrono::system_clock::from_time_t(status.st_mtime) < age) continue;
    if (fault(FileOp::Delete) == 0 && ::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

FileResult<std::vector<std::string>> FileSystem::listNames() const {
  if (int e = fault(FileOp::Open)) return {e, {}};
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  if (ec) return {errorNumberFromErrno(ec.value()), {}};
  std::sort(names.begin(), names.end());
  return {0, std::move(names)};
}

int FileSystem::removeFile(std::string_view name) const {
  if (int e = fault(FileOp::Delete)) return e;
  if (::unlink(resolve(name).c_str()) != 0 && errno != ENOENT) return errorNumberFromErrno(errno);
  return 0;
}

}  // namespace lap
