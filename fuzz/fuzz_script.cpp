// Any bytes as a headless script: parsed, or refused with a line number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto script = lap::parseScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (script.error && script.error->lineNumber < 1) std::abort();
  return 0;
}
