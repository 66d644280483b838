/*
 * Shortens paths for display: one writes a leading home directory as "~", the other keeps a long
 * text's end behind "...".
 */
#include "platform/disk/play_folder.h"

namespace lap {

std::string withHomeAsTilde(std::string_view path, std::string_view home) {
  while (home.size() > 1 && home.back() == '/') home.remove_suffix(1);
  if (home.empty() || home == "/" || path.substr(0, home.size()) != home) return std::string(path);
  const std::string_view rest = path.substr(home.size());
  // A match must end at a slash or at the path's end: home "/h" turns "/h/x" into "~/x" but leaves
  // "/hx" whole.
  if (!rest.empty() && rest.front() != '/') return std::string(path);
  std::string shown = "~";
  shown += rest;
  return shown;
}

std::string keepingTheEnd(std::string_view text, size_t width) {
  constexpr std::string_view kMark = "...";
  if (text.size() <= width) return std::string(text);
  // Too narrow for the mark, only the last `width` characters show: "abcdef" at 2 gives "ef".
  if (width <= kMark.size()) return std::string(text.substr(text.size() - width));
  std::string shown(kMark);
  shown += text.substr(text.size() - (width - kMark.size()));
  return shown;
}

}  // namespace lap
