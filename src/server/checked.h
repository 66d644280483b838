#pragma once
#include <string>
#include <variant>

namespace lap::server {

// Why something sent to the server is refused, in words for the sender.
struct Refused {
  std::string reason;
};

// A value read from outside, or why it is refused.
template <class T>
using Checked = std::variant<T, Refused>;

}  // namespace lap::server
