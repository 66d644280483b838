// Build-time tool: plays a script on the headless machine in a scratch copy of the data folder
// and writes the screen as the window shows it, 960 x 720 at the monitor's 4:3, for the
// software-centre description. make_screenshot SCRIPT DATA_DIR OUT.png
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/disk/files.h"
#include "platform/headless/headless_machine.h"
#include "platform/png/png_writer.h"
#include "platform/headless/script.h"
#include "platform/devices/palette.h"
#include "platform/devices/screen_scaler.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_screenshot SCRIPT DATA_DIR OUT.png\n");
    return 2;
  }
  namespace fs = std::filesystem;
  // Made absolute because the working folder changes below, and relative paths would then point
  // elsewhere.
  const fs::path script = fs::absolute(argv[1]), data = fs::absolute(argv[2]), out = fs::absolute(argv[3]);
  // The script may be at most 1 << 20 bytes; it is parsed before the read is checked, and either
  // failure stops the tool.
  const auto text = lap::FileSystem(script.parent_path()).readFile(script.filename().string(), 1 << 20);
  lap::ParsedScript parsed = lap::parseScript(text.value);
  if (!text.ok() || parsed.error) {
    std::fprintf(stderr, "make_screenshot: cannot use the script %s\n", script.c_str());
    return 1;
  }
  // The process id keeps concurrent runs apart; anything left by an earlier run of that name is
  // removed first.
  const fs::path work = fs::temp_directory_path() / ("lapidora-screenshot-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  for (const auto& entry : fs::directory_iterator(data)) fs::copy(entry.path(), work / entry.path().filename());
  // The program runs in the copy, so any file it writes leaves the data folder untouched.
  fs::current_path(work);
  lap::MachineOptions options;
  options.mouse = false;
  lap::HeadlessMachine machine(options, std::move(parsed.lines));
  const int status = lap::runProgram(machine, lap::FrontEndParts::plain(), "");
  // Leaves the scratch folder before removing it, and removes it whatever the status.
  fs::current_path(script.parent_path());
  fs::remove_all(work);
  if (status != 0) {
    std::fprintf(stderr, "make_screenshot: the script ended with status %d\n", status);
    return 1;
  }
  std::vector<uint8_t> colours(lap::kScreenWidth * lap::kScreenHeight);
  std::vector<uint32_t> picture(colours.size());
  // The shown screen as colour numbers, one per pixel, then turned to ARGB and scaled to 960 x
  // 720.
  machine.display().renderShown(colours.data(), true);
  lap::convertToArgb(colours.data(), picture.data(), colours.size());
  constexpr int kWidth = 960, kHeight = 720;
  lap::ScreenScaler scaler(lap::kScreenWidth, lap::kScreenHeight);
  scaler.resize(kWidth, kHeight);
  std::vector<uint32_t> shot(kWidth * kHeight);
  scaler.scale(picture.data(), lap::PixelRect{0, 0, kWidth, kHeight}, shot.data(), kWidth);
  // Exits 1 if the PNG cannot be written.
  return lap::writeRgbPng(out.string(), kWidth, kHeight, shot.data()) ? 0 : 1;
}
