#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lap {

// The Unicode code point shown for every byte of code page 437 (the control bytes 1-31 and 127
// show their graphic symbols, as the original screen did).
const std::array<char32_t, 256>& cp437Table();

// A CP437 text as UTF-8; byte 0 shows as a blank.
std::string cp437ToUtf8(std::string_view text);

// The CP437 byte of a character; '?' for one that has none.
char cp437Of(char32_t codePoint);

// A UTF-8 text as CP437 bytes; characters without a CP437 form become '?'.
std::string utf8ToCp437(std::string_view text);

}  // namespace lap
