// The kept game's journal: what writing it after a move costs (the median of many moves is the
// figure), and that a game waiting for its next command writes nothing. Run in a folder of the
// disk the player plays on (the current directory): the files go there.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/context.h"
#include "files/kept_game.h"
#include "game/deal.h"
#include "platform/headless/headless_machine.h"

namespace {

// A headless machine that counts the file operations the program makes.
class CountingMachine : public lap::HeadlessMachine {
 public:
  CountingMachine() : HeadlessMachine(lap::MachineOptions{}, lap::parseScript("wait 100000\n").lines) {}
  long operations = 0;

 protected:
  int injectedFault(lap::FileOp op) override {
    ++operations;
    return HeadlessMachine::injectedFault(op);
  }
};

// The game's next move: the first legal square, or a pass; a new game after the last stone.
void nextMove(lap::GameState& game) {
  if (!game.position.hasCurrentStone()) game.position = lap::numberedGame(183);
  const auto legal = game.position.legalSquares();
  if (legal.empty()) game.position.pass();
  else game.position.lay(legal.front());
}

void journalAfterAMove(benchmark::State& state) {
  CountingMachine machine;
  lap::Context ctx(machine);
  ctx.game.gameNumber = 183;
  ctx.game.position = lap::numberedGame(183);
  const lap::KeepingScope keeping(ctx);
  for (auto _ : state) {
    state.PauseTiming();
    nextMove(ctx.game);
    state.ResumeTiming();
    lap::journalGame(ctx);
  }
  std::filesystem::remove(lap::KeptGameStore::kFileName);
}
BENCHMARK(journalAfterAMove)->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(15);

void journalWhileTheGameWaits(benchmark::State& state) {
  CountingMachine machine;
  lap::Context ctx(machine);
  ctx.game.position = lap::numberedGame(183);
  const lap::KeepingScope keeping(ctx);
  const long before = machine.operations;
  for (auto _ : state) lap::journalGame(ctx);
  state.counters["file_operations"] = static_cast<double>(machine.operations - before);
  std::filesystem::remove(lap::KeptGameStore::kFileName);
}
BENCHMARK(journalWhileTheGameWaits)->Unit(benchmark::kNanosecond);

}  // namespace
