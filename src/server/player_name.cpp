/*
 * Normalizes a UTF-8 player name through code page 437, refusing one whose characters do not
 * survive the round trip or are control bytes.
 */
#include "server/player_name.h"

#include "formats/cp437.h"

namespace lap::server {

namespace {

std::string withoutBlanksAround(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

Checked<std::string> hallOfFameName(std::string_view utf8) {
  std::string name = utf8ToCp437(utf8);
  // A character without a form in code page 437 comes back as '?' and so differs.
  bool showable = cp437ToUtf8(name) == utf8;
  for (const char c : name) showable = showable && static_cast<unsigned char>(c) >= 32 && c != 127;
  if (!showable) return Refused{"the name holds a character the Hall of Fame cannot show"};
  name = withoutBlanksAround(name);
  if (name.empty()) return Refused{"the name is empty"};
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // Cut to kNameLength single-byte code page 437 characters, then trimmed again so a cut that ends
  // on a blank leaves none.
  return cp437ToUtf8(withoutBlanksAround(name.substr(0, kNameLength)));
}

}  // namespace lap::server
