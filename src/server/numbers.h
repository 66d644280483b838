#pragma once
#include <string>

namespace lap::server {

// A single-precision number as the game writes it, without the blanks around it: 183, -.5.
std::string plainNumber(float value);

// The double that reads back as the same single in the fewest digits (1.1f gives 1.1, not
// 1.100000023841858), so JSON shows the number the game shows.
double shortestDouble(float value);

}  // namespace lap::server
