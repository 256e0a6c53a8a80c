// The cost of the world: one generation by the cell-by-cell walk and by the
// bit-parallel step, and one whole idle step with its display, on a random
// 136 x 60 soup.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "app/program_state.h"
#include "app/simulation.h"
#include "cells/blocks.h"
#include "cells/display.h"
#include "cells/plane.h"
#include "host/headless_host.h"
#include "platform/screen.h"

namespace lifebench {
namespace {

// A fresh random soup in the current-generation plane, half the cells live,
// on a cleared screen; the display has not drawn it yet.
void soup(unsigned seed) {
  reset_planes();
  reset_display();
  cleardat();
  std::srand(seed);
  randdata();
}

void start() {
  reset_program_state();
  set_host(std::make_unique<HeadlessHost>(KeyScript{}, std::nullopt, ScriptEnd::Throw));
  int driver = 0, mode = 0;
  initgraph(&driver, &mode, "");
}

// One generation from the same soup, over and over.
void BM_Generation(benchmark::State& state, void (*step)()) {
  start();
  soup(1);
  for (auto _ : state) {
    step();
    benchmark::DoNotOptimize(new_ptr[0][0]);
    benchmark::ClobberMemory();
  }
}
void walk() { neighbor(change); }
BENCHMARK_CAPTURE(BM_Generation, neighbor_change, &walk);
BENCHMARK_CAPTURE(BM_Generation, bit_parallel, &generation);

// The world running on: the soup evolves from step to step and, over the
// many steps of a run, settles into the sparse debris a soup leaves, where
// few cells change.
void BM_IdleStepSettling(benchmark::State& state) {
  start();
  soup(1);
  steps = -1;
  display();
  for (auto _ : state) mystep();
}
BENCHMARK(BM_IdleStepSettling);

// The first generations of a fresh soup, where many cells change every step:
// each round reseeds (not timed) and times `range(0)` idle steps.
void BM_IdleStepFresh(benchmark::State& state) {
  start();
  const int per_round = static_cast<int>(state.range(0));
  unsigned seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    soup(seed++);
    steps = -1;
    display();
    state.ResumeTiming();
    for (int i = 0; i < per_round; ++i) mystep();
  }
  state.SetItemsProcessed(state.iterations() * per_round);
  state.counters["per_step"] =
      benchmark::Counter(static_cast<double>(state.iterations() * per_round),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdleStepFresh)->Arg(1)->Arg(64);

// Paused: the display of an unchanged world and the cursor service only.
void BM_IdleStepPaused(benchmark::State& state) {
  start();
  soup(1);
  display();
  steps = 0;
  for (auto _ : state) mystep();
}
BENCHMARK(BM_IdleStepPaused);

// One cell square drawn with turnon or turnoff (platform rectangle), the cost
// of each changed cell of a display. Walks the cells of the world in order.
void BM_CellSquare(benchmark::State& state) {
  start();
  int i = 0;
  for (auto _ : state) {
    const int c = i % kColumns, r = (i / kColumns) % kRows;
    if ((i / (kColumns * kRows)) % 2 == 0) {
      turnon(kCellLeft + kCellPitch * c, kCellTop + kCellPitch * r);
    } else {
      turnoff(kCellLeft + kCellPitch * c, kCellTop + kCellPitch * r);
    }
    ++i;
  }
}
BENCHMARK(BM_CellSquare);

// The cursor service between two generations when nothing moves: one blink
// update (four pixels).
void BM_CursorUpdate(benchmark::State& state) {
  start();
  reset_display();
  for (auto _ : state) updpointer();
}
BENCHMARK(BM_CursorUpdate);

// Fill, Empty and Reverse of the stamp block a 17-byte file makes (header
// "32767 32767"), hanging from the world's top-left cell: the work is the
// world's part of it, never the header's 10^9 cells.
void BM_HugeStampBlock(benchmark::State& state) {
  start();
  reset_display();
  blockon = 2;
  blockX = 1 - 32767;
  blockY = 1 - 32767;
  for (auto _ : state) {
    fillblk();
    emptyblk();
    reverseblk();
  }
}
BENCHMARK(BM_HugeStampBlock);

}  // namespace
}  // namespace lifebench
