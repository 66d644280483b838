/*
 * Keeps the four built-in tunes in one static array, built on first call.
 */
#include "base/setup.h"

namespace lap {

const std::array<std::string, 4>& builtInTunes() {
  static const std::array<std::string, 4> tunes = {
      "o4l32ccddccff", "o2l16el32dl16el8agl16el32dl16e<l8b", "o6l16c<c>c", "o2l64c"};
  return tunes;
}

}  // namespace lap
