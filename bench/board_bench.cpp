#include <benchmark/benchmark.h>

#include "base/context.h"
#include "game/deal.h"
#include "platform/headless/headless_machine.h"
#include "screen/layout.h"
#include "screen/stones_draw.h"

namespace {

// A full game-screen redraw: the empty board, then a stone on every one of the 72 squares used.
void redrawFullBoard(benchmark::State& state) {
  lap::HeadlessMachine machine(lap::MachineOptions{}, lap::parseScript("wait 1000\n").lines);
  lap::Context ctx(machine);
  lap::RandomGenerator generator;
  generator.seedFromNumber(183);
  const lap::Deal deal = lap::dealStones(generator);
  for (auto _ : state) {
    lap::drawBoard(ctx.screen());
    for (int i = 1; i <= lap::kStones; ++i) lap::drawStoneCode(ctx.screen(), (i - 1) % 12, (i - 1) / 12 % 8, deal[i]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(redrawFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
