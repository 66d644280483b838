// A help file from any bytes: every page shown as the viewer shows it, and any key sequence
// keeping the top record at 1 or more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/help_records.h"
#include "platform/machine/display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static lap::Display display;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const long long records = static_cast<long long>(size) / lap::kHelpRecordLength;
  long long top = 1;
  for (size_t k = 0; k < size && k < 64; ++k) {
    top = lap::helpTopAfterKey(data[k], top, records);
    if (top < 1) std::abort();
  }
  for (long long n = 1; n <= records + 1; ++n) {
    display.moveTo(1, 1);
    for (const auto& segment : lap::helpRecordSegments(lap::helpRecord(file, n))) display.printText(segment.text);
  }
  lap::helpRecordsFromSource(file);
  return 0;
}
