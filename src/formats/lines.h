#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace lap {

// Splits a text file into lines ended by CR LF, CR or LF.
std::vector<std::string> splitLines(std::string_view text);

}  // namespace lap
