// A request's path, query and caching headers from any bytes, read as the server reads them. A
// path the site opens must stay in its folder: every name it gives is a plain name, not empty,
// not a dotfile (nor "." or ".."), without "/" or a control byte. A date the server writes reads
// back as the same time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

#include "server/http_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto path = lap::server::sitePath(bytes);
  if (const auto* names = std::get_if<std::vector<std::string>>(&path)) {
    for (const std::string& name : *names) {
      if (name.empty() || name.front() == '.' || name.find('/') != std::string::npos) std::abort();
      for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    }
  } else if (const int status = std::get<int>(path); status != 400 && status != 404) {
    std::abort();
  }
  lap::server::queryValue(bytes, "page");
  lap::server::acceptedEncodings(bytes);
  lap::server::namesEntityTag(bytes, "\"1-2\"");
  if (const auto time = lap::server::readHttpDate(bytes)) lap::server::httpDate(*time);
  if (size >= 4) {
    uint32_t seconds = 0;
    std::memcpy(&seconds, data, sizeof seconds);
    const auto time = static_cast<std::time_t>(seconds);
    if (lap::server::readHttpDate(lap::server::httpDate(time)) != time) std::abort();
  }
  return 0;
}
