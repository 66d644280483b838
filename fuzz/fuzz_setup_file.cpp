// A set-up file from any bytes: read, written and read again; once written, the values read
// back to exactly themselves. Any character is tried as the key that names a file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/setup_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lap::SetupValues read;
  lap::parseSetupFile(std::string_view(reinterpret_cast<const char*>(data), size), read);
  lap::SetupValues written;
  if (lap::parseSetupFile(lap::formatSetupFile(read), written) != lap::kSetupLines) std::abort();
  lap::SetupValues again;
  if (lap::parseSetupFile(lap::formatSetupFile(written), again) != lap::kSetupLines) std::abort();
  if (!(again == written)) std::abort();
  if (size > 0) {
    const auto name = lap::setupFileName(static_cast<char>(data[0]));
    if (name && (name->size() != 12 || name->find('/') != std::string::npos)) std::abort();
  }
  return 0;
}
