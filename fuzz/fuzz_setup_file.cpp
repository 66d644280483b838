// A set-up file from any bytes: read, written and read again; once written, the values read
// back to exactly themselves. Every number read lies in the range of its line and is taken into
// the settings, where the menu adds up the three sound switches. Any character is tried as the
// key that names a file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/setup_file.h"
#include "formats/setup_format.h"
#include "platform/headless/headless_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static lap::HeadlessMachine machine(lap::MachineOptions{}, {});
  lap::SetupValues read;
  const int lines = lap::parseSetupFile(std::string_view(reinterpret_cast<const char*>(data), size), read);
  for (int line = 1; line <= lines; ++line)
    if (line != lap::kSetupTuneLine && read.numbers[line] != lap::setupNumberInRange(line, read.numbers[line]))
      std::abort();
  lap::Context ctx(machine);
  lap::applySetupValues(ctx, read, lines);
  const lap::Setup& s = ctx.setup;
  const int sounds = s.soundSwitch.value() + s.tuneSwitch.value() + s.fanfareSwitch.value();
  if (sounds < -3 || sounds > 3 || s.boardColour < 0 || s.boardColour > 15 || s.delay < 0 || s.delay > 980 ||
      s.timerSetting < 0 || s.timerSetting > 999)
    std::abort();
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
