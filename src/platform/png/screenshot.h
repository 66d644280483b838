#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/disk/files.h"

namespace lap {

// The stem of a screenshot's name for a date (mm-dd-yyyy) and time of day (hh:mm:ss), so that
// names sort by when they were taken: "lapidora-2027-01-31-120000".
std::string screenshotStem(std::string_view date, std::string_view timeOfDay);

// A screenshot written, or the error number that stopped it; `name` is the 640 x 350 file's.
struct Screenshot {
  int error = 0;
  std::string name;
};

// The 640 x 350 picture (colour numbers) as two PNG files in the folder: STEM.png at the
// screen's own size and STEM-4x3.png at 1280 x 960, the original monitor's shape with sharp
// pixels. A stem already taken (two in one second) gets "-2", "-3" and so on; no file is replaced.
Screenshot saveScreenshot(const FileSystem& files, std::string_view stem, const uint8_t* colours);

}  // namespace lap
