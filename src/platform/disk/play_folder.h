#pragma once
#include <string>
#include <string_view>

namespace lap {

// The path with the home directory written as "~", as a player would type it.
std::string withHomeAsTilde(std::string_view path, std::string_view home);

// Text cut to `width` characters by dropping its beginning, marked with "...", so that the end
// of a long path still shows.
std::string keepingTheEnd(std::string_view text, size_t width);

}  // namespace lap
