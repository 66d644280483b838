// Reading the window's kept options at the start: finding the folder by the XDG rules, reading
// the file and parsing it, as the window does before it opens (it must add under 5 ms to the
// start). Run in a folder of the disk the player plays on: the file goes there.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/disk/options_store.h"

namespace {

namespace fs = std::filesystem;

void readKeptOptions(benchmark::State& state) {
  const fs::path config = fs::current_path() / ("lapidora-options-bench-" + std::to_string(::getpid()));
  lap::WindowOptions written;
  written.width = 1280;
  written.height = 960;
  written.placed = true;
  written.scaling = lap::Scaling::Whole;
  written.volume = 35;
  lap::OptionsStore(lap::optionsFolder(config.string(), "")).save(written);
  for (auto _ : state) {
    const char* configHome = config.c_str();
    const char* home = std::getenv("HOME");
    const lap::WindowOptions read = lap::OptionsStore(lap::optionsFolder(configHome, home ? home : "")).load();
    benchmark::DoNotOptimize(read);
    if (!(read == written)) state.SkipWithError("the options did not read back");
  }
  fs::remove_all(config);
}
BENCHMARK(readKeptOptions)->Unit(benchmark::kMicrosecond);

}  // namespace
