#pragma once
#include <string>
#include <string_view>

#include "server/checked.h"

namespace lap::server {

constexpr size_t kNameLength = 12;

// A player's name (UTF-8) as the Hall of Fame keeps it: blanks around it dropped, ASCII letters
// in upper case and cut to its first 12 characters, as the game's score save does. Refused: a
// name with nothing but blanks, and one with a character the game's screen cannot show (a
// control character, or one outside code page 437).
Checked<std::string> hallOfFameName(std::string_view utf8);

}  // namespace lap::server
