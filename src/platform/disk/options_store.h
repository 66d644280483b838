#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "formats/window_options.h"

namespace lap {

// The folder of the player's options, by the XDG rules: $XDG_CONFIG_HOME/lapidora when that is
// an absolute path (unset, empty or relative, it is passed over), else HOME/.config/lapidora;
// none when HOME is not an absolute path either.
std::optional<std::filesystem::path> optionsFolder(std::string_view xdgConfigHome, std::string_view home);

// The window's options kept in a folder, in the file "options.conf". Reading takes only a regular
// file of at most a few kilobytes (its first part is read where it is longer), so a folder, a
// pipe or a device in its place, a missing file or damaged lines give the defaults for what
// could not be read. Writing replaces the file whole (a temporary file renamed over it, a link in
// its place replaced, never followed) and makes the missing folders, readable by the player alone.
class OptionsStore {
 public:
  static constexpr const char* kFileName = "options.conf";
  explicit OptionsStore(std::optional<std::filesystem::path> folder) : folder_(std::move(folder)) {}

  WindowOptions load() const;
  // 0, or the error number of the failure (the options are then not kept).
  int save(const WindowOptions& options) const;
  // Where the options are kept, as the player finds it ("~" for the home directory).
  std::string shownPath(std::string_view home) const;

 private:
  std::optional<std::filesystem::path> folder_;
};

}  // namespace lap
