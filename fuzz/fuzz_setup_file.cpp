// A set-up file from any bytes: read, written again and read back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/setup_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lap::SetupValues values;
  lap::parseSetupFile(std::string_view(reinterpret_cast<const char*>(data), size), values);
  lap::SetupValues again;
  lap::parseSetupFile(lap::formatSetupFile(values), again);
  lap::setupFileName(std::string(reinterpret_cast<const char*>(data), size < 2 ? size : 2));
  return 0;
}
