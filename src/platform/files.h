#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lap {

// Error numbers of the program's error handler for file and device failures.
namespace fileError {
constexpr int kDeviceFault = 25;
constexpr int kBadFileName = 52;
constexpr int kFileNotFound = 53;
constexpr int kDeviceIo = 57;
constexpr int kDiskFull = 61;
constexpr int kPastEnd = 62;
constexpr int kBadName = 64;
constexpr int kTooManyFiles = 67;
constexpr int kPermissionDenied = 70;
constexpr int kPathFileAccess = 75;
constexpr int kPathNotFound = 76;
}  // namespace fileError

enum class FileOp { Open, Read, Write, Rename, Delete };

int errorNumberFromErrno(int errnoValue);

template <typename T>
struct FileResult {
  int error = 0;
  T value{};
  bool ok() const { return error == 0; }
};

// Files in one directory, by name. Every operation reports 0 or the error number of its failure.
// A name that does not exist as written falls back to a case-insensitive match, as on the
// original file system. Replacing a file writes a temporary file beside it and renames it over
// the old one, so a crash or a full disk never leaves a half-written or missing file.
class FileSystem {
 public:
  using FaultHook = std::function<int(FileOp)>;
  explicit FileSystem(std::filesystem::path directory = ".", FaultHook fault = {});

  std::filesystem::path resolve(std::string_view name) const;
  int checkReadable(std::string_view name) const;
  FileResult<std::string> readFile(std::string_view name) const;
  int replaceFile(std::string_view name, std::string_view content) const;
  int appendFile(std::string_view name, std::string_view content) const;
  int removeFile(std::string_view name) const;
  FileResult<std::vector<std::string>> listNames() const;

 private:
  int fault(FileOp op) const { return fault_ ? fault_(op) : 0; }
  std::filesystem::path directory_;
  FaultHook fault_;
};

}  // namespace lap
