// What replacing a saved game costs on the disk the player plays on (the current directory):
// written, synced and renamed, with the folder synced after the rename, as every save, set-up and
// score is; and the same without any sync, as the kept game's journal writes it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "formats/saved_game_format.h"
#include "platform/disk/files.h"

namespace {

void replaceASavedGame(benchmark::State& state) {
  const lap::FileSystem files(".");
  const std::string content = lap::formatSavedGame(lap::SavedGame{});
  const auto durability = state.range(0) ? lap::Durability::Synced : lap::Durability::Unsynced;
  for (auto _ : state) benchmark::DoNotOptimize(files.replaceFile("bench.lpd", content, durability));
  std::filesystem::remove("bench.lpd");
}
BENCHMARK(replaceASavedGame)->ArgName("synced")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
