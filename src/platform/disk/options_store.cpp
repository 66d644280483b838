#include "platform/disk/options_store.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/disk/files.h"
#include "platform/disk/play_folder.h"

namespace lap {

namespace {

// The file is a dozen short lines; what lies beyond this is no part of it.
constexpr size_t kOptionsBytes = 4 << 10;

bool absolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

// Makes the folder and those above it that are missing, each readable by the player alone.
int makeFolders(const std::filesystem::path& folder) {
  std::filesystem::path made;
  for (const auto& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return errorNumberFromErrno(errno);
  }
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) return errorNumberFromErrno(errno);
  return S_ISDIR(status.st_mode) ? 0 : fileError::kPathNotFound;
}

}  // namespace

std::optional<std::filesystem::path> optionsFolder(std::string_view xdgConfigHome, std::string_view home) {
  if (absolute(xdgConfigHome)) return std::filesystem::path(xdgConfigHome) / "lapidora";
  if (absolute(home)) return std::filesystem::path(home) / ".config" / "lapidora";
  return std::nullopt;
}

WindowOptions OptionsStore::load() const {
  if (!folder_) return {};
  const auto text = FileSystem(*folder_).readFirst(kFileName, kOptionsBytes);
  return text.ok() ? parseWindowOptions(text.value) : WindowOptions{};
}

int OptionsStore::save(const WindowOptions& options) const {
  if (!folder_) return fileError::kPathNotFound;
  if (const int error = makeFolders(*folder_)) return error;
  return FileSystem(*folder_).replaceFile(kFileName, formatWindowOptions(options));
}

std::string OptionsStore::shownPath(std::string_view home) const {
  if (!folder_) return "";
  return withHomeAsTilde((*folder_ / kFileName).string(), home);
}

}  // namespace lap
