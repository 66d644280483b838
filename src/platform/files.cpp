/*
 * Carries out file operations on one directory through POSIX calls and std::filesystem, turning
 * each failure into the program's file error numbers with errorNumberFromErrno. Each operation
 * that takes a name first refuses a bad one, then resolves it, exactly as written or else without
 * regard to case. Before its open, read, write, rename or delete step it asks the fault hook, and
 * a non-zero answer is returned as that step's error without touching the disk. Writes go through
 * writeAll, which loops until every byte is taken.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace lap {

namespace fs = std::filesystem;

// Errno values outside the listed cases all become the device I/O error, so an unexpected failure
// still gives a non-zero number.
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
    case EBUSY:
    case ETXTBSY: return fileError::kPathFileAccess;
    default: return fileError::kDeviceIo;
  }
}

namespace {

// The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values, which
// it does not accept.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A NUL would end the C string handed to open, unlink and the rest early, so a name holding one is
// refused rather than cut short.
bool validName(std::string_view name) {
  return !name.empty() && name.find('\0') == std::string_view::npos;
}

// Writes all bytes to a descriptor; returns 0 or an errno value.
int writeAll(int fd, std::string_view content) {
  size_t done = 0;
  // write may take fewer bytes than asked; the loop goes on from where it stopped until all are
  // written.
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      // A write interrupted by a signal is tried again instead of failing.
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

FileSystem::FileSystem(fs::path directory, FaultHook fault)
    : directory_(std::move(directory)), fault_(std::move(fault)) {}

fs::path FileSystem::resolve(std::string_view name) const {
  const fs::path exact = directory_ / fs::path(std::string(name));
  std::error_code ec;
  // A path that exists as written wins, even when another entry differs from it only in case.
  if (fs::exists(exact, ec)) return exact;
  const fs::path parent = exact.parent_path();
  const std::string wanted = lowered(exact.filename().string());
  // Only the last component is matched without case, so the directories above it must exist as
  // written. The first entry in directory order whose lowercased name matches is taken, and an
  // unreadable parent ends the search.
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    if (lowered(it->path().filename().string()) == wanted) return it->path();
  }
  // With no match the exact path comes back, so the caller's own call reports the missing file.
  return exact;
}

int FileSystem::checkReadable(std::string_view name) const {
  if (!validName(name)) return fileError::kBadName;
  if (int e = fault(FileOp::Open)) return e;
  // The file is opened and closed at once, only to learn whether opening it succeeds.
  const int fd = ::open(resolve(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errorNumberFromErrno(errno);
  ::close(fd);
  return 0;
}

FileResult<std::string> FileSystem::readFile(std::string_view name) const {
  if (!validName(name)) return {fileError::kBadName, {}};
  if (int e = fault(FileOp::Open)) return {e, {}};
  const fs::path path = resolve(name);
  std::error_code ec;
  // A directory is refused with the path/file access error before any stream is opened on it.
  if (fs::is_directory(path, ec)) return {fileError::kPathFileAccess, {}};
  std::ifstream in(path, std::ios::binary);
  // ifstream does not promise to set errno; when it is 0, the failure counts as a missing file.
  if (!in) return {errorNumberFromErrno(errno ? errno : ENOENT), {}};
  if (int e = fault(FileOp::Read)) return {e, {}};
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only badbit counts as a failure here; reaching the end of the file is not one.
  if (in.bad()) return {fileError::kDeviceIo, {}};
  return {0, std::move(content)};
}

int FileSystem::replaceFile(std::string_view name, std::string_view content) const {
  if (!validName(name)) return fileError::kBadName;
  const fs::path target = resolve(name);
  if (int e = fault(FileOp::Open)) return e;
  // The temporary sits in the target's own directory, as ".options.conf.XXXXXX" for options.conf,
  // so the rename below stays on one file system; mkstemp fills in the X's and creates the file
  // exclusively.
  std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return errorNumberFromErrno(errno);
  int error = fault(FileOp::Write);
  if (!error) {
    const int e = writeAll(fd, content);
    // fsync comes before the rename so that the new content is on disk before the name points at
    // it.
    if (!e && ::fsync(fd) != 0) error = errorNumberFromErrno(errno);
    // When writeAll failed, fsync was skipped and that write error is mapped here.
    if (e) error = errorNumberFromErrno(e);
  }
  ::fchmod(fd, 0644);
  // A failed close counts only when no earlier error is kept, so the first failure is the one
  // reported.
  if (::close(fd) != 0 && !error) error = errorNumberFromErrno(errno);
  if (!error) error = fault(FileOp::Rename);
  // rename replaces the target in one step, so a reader sees either the old file or the new one.
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = errorNumberFromErrno(errno);
  // On any failure the temporary is removed and the target keeps its old content.
  if (error) ::unlink(temporary.c_str());
  return error;
}

int FileSystem::appendFile(std::string_view name, std::string_view content) const {
  if (!validName(name)) return fileError::kBadName;
  if (int e = fault(FileOp::Open)) return e;
  // O_APPEND puts every write at the file's current end; O_CREAT makes a missing file with mode
  // 0644, less the umask.
  const int fd = ::open(resolve(name).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return errorNumberFromErrno(errno);
  int error = fault(FileOp::Write);
  if (!error) {
    if (int e = writeAll(fd, content)) error = errorNumberFromErrno(e);
  }
  if (::close(fd) != 0 && !error) error = errorNumberFromErrno(errno);
  return error;
}

int FileSystem::removeFile(std::string_view name) const {
  if (!validName(name)) return fileError::kBadName;
  if (int e = fault(FileOp::Delete)) return e;
  if (::unlink(resolve(name).c_str()) != 0) return errorNumberFromErrno(errno);
  return 0;
}

FileResult<std::vector<std::string>> FileSystem::listNames() const {
  if (int e = fault(FileOp::Open)) return {e, {}};
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
    // Only regular files are listed; an entry whose type cannot be read sets ec, which ends the
    // loop and returns the error below.
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  // A failure opening or stepping through the directory throws away the names gathered so far.
  if (ec) return {errorNumberFromErrno(ec.value()), {}};
  // Sorted by byte value, so the result does not depend on the order the directory gives.
  std::sort(names.begin(), names.end());
  return {0, std::move(names)};
}

}  // namespace lap
