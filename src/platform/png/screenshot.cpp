/*
 * Builds a screenshot's sortable name from the date and time and saves the 640 x 350 colour
 * numbers as two PNGs under the first free name. saveScreenshot finds the name, converts the
 * colours to ARGB and scales them with ScreenScaler to 1280 x 960. It encodes both pictures before
 * writing either, so an encoding failure writes no file.
 */
#include "platform/png/screenshot.h"

#include <filesystem>
#include <vector>

#include "platform/machine/display.h"
#include "platform/devices/palette.h"
#include "platform/png/png_writer.h"
#include "platform/devices/screen_scaler.h"

namespace lap {

namespace {

constexpr int kFourThirdsWidth = 1280;
constexpr int kFourThirdsHeight = 960;
// Far more screenshots than anyone takes in one second.
constexpr int kMostInOneSecond = 1000;

bool taken(const FileSystem& files, const std::string& name) {
  std::error_code error;
  // symlink_status counts a dangling link as taken. An error reading the entry gives a type other
  // than not_found, so that name is passed over too.
  return std::filesystem::symlink_status(files.resolve(name), error).type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::string screenshotStem(std::string_view date, std::string_view timeOfDay) {
  std::string stem = "lapidora-";
  if (date.size() == 10 && timeOfDay.size() == 8) {
    // mm-dd-yyyy is reordered to yyyy-mm-dd; a date or time of any other length leaves the stem as
    // just "lapidora-".
    stem.append(date.substr(6, 4)).append("-").append(date.substr(0, 2)).append("-").append(date.substr(3, 2));
    stem.append("-").append(timeOfDay.substr(0, 2)).append(timeOfDay.substr(3, 2)).append(timeOfDay.substr(6, 2));
  }
  return stem;
}

Screenshot saveScreenshot(const FileSystem& files, std::string_view stem, const uint8_t* colours) {
  std::string name;
  for (int n = 1; n <= kMostInOneSecond && name.empty(); ++n) {
    std::string candidate(stem);
    if (n > 1) candidate.append("-").append(std::to_string(n));
    // A number is used only when both of its names are free, so the two files share one stem.
    if (!taken(files, candidate + ".png") && !taken(files, candidate + "-4x3.png")) name = candidate;
  }
  if (name.empty()) return {fileError::kFileAlreadyExists, ""};
  std::vector<uint32_t> argb(kScreenWidth * kScreenHeight);
  convertToArgb(colours, argb.data(), argb.size());
  ScreenScaler scaler(kScreenWidth, kScreenHeight);
  scaler.resize(kFourThirdsWidth, kFourThirdsHeight);
  std::vector<uint32_t> fourThirds(static_cast<size_t>(kFourThirdsWidth) * kFourThirdsHeight);
  scaler.scale(argb.data(), PixelRect{0, 0, kFourThirdsWidth, kFourThirdsHeight}, fourThirds.data(), kFourThirdsWidth);
  const std::string own = encodePalettePng(kScreenWidth, kScreenHeight, colours);
  const std::string shaped = encodeRgbPng(kFourThirdsWidth, kFourThirdsHeight, fourThirds.data());
  if (own.empty() || shaped.empty()) return {fileError::kDeviceIo, ""};
  if (const int error = files.replaceFile(name + ".png", own)) return {error, ""};
  if (const int error = files.replaceFile(name + "-4x3.png", shaped)) return {error, ""};
  return {0, name + ".png"};
}

}  // namespace lap
