// Busy and settled idle steps side by side: the bare generation, a settled
// soup's idle step, the first 50 idle steps of fresh soups, a full-screen
// redraw of the world, and the display of a world that did not change.
// Each times one call of the thing named; bench/step_instructions.sh counts
// the same calls' instructions under callgrind.
#include <benchmark/benchmark.h>

#include <cstring>
#include <utility>

#include "app/simulation.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "support/bench_world.h"

namespace lifebench {
namespace {

// Generations a soup runs before it counts as settled: by then a 136 x 60
// soup has left its debris (still lifes, blinkers, a few gliders).
constexpr int kSettleGenerations = 3000;
// The busy part of a soup's life that the fresh-soup figure covers.
constexpr int kFreshSteps = 50;

using bench::soup;
using bench::start;

// A soup run on for kSettleGenerations generations and drawn. The steps are
// made of their parts, so that the instruction counts of mystep() cover
// only the timed steps.
void settled_soup(unsigned seed) {
  soup(seed);
  display();
  for (int i = 0; i < kSettleGenerations; ++i) {
    std::swap(old_ptr, new_ptr);
    generation();
    display();
  }
  steps = -1;
}

void BM_BareGeneration(benchmark::State& state) {
  start();
  soup(1);
  for (auto _ : state) {
    generation();
    benchmark::DoNotOptimize(new_ptr[0][0]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BareGeneration);

// One idle step (exchange, generation, display, cursor) of a settled soup.
void BM_SettledStep(benchmark::State& state) {
  start();
  settled_soup(1);
  for (auto _ : state) mystep();
}
BENCHMARK(BM_SettledStep);

// The first kFreshSteps idle steps of a fresh soup, reseeded (untimed)
// every round with another seed; per_step is one step's time.
void BM_FreshSoupSteps(benchmark::State& state) {
  start();
  unsigned seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    soup(seed++);
    display();
    steps = -1;
    state.ResumeTiming();
    for (int i = 0; i < kFreshSteps; ++i) mystep();
  }
  state.counters["per_step"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kFreshSteps),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FreshSoupSteps);

// A display in which every cell of the world is drawn: the planes are
// complements of each other, half the cells live, as after seeding.
void BM_FullRedraw(benchmark::State& state) {
  start();
  soup(1);
  plane saved;
  std::memcpy(saved, new_ptr, sizeof saved);
  for (auto _ : state) {
    state.PauseTiming();
    for (int g = 0; g < kGroups; ++g)
      for (int r = 0; r < kRows; ++r) {
        new_ptr[g][r] = saved[g][r];
        old_ptr[g][r] = static_cast<std::int16_t>(saved[g][r] ^ 0xff);
      }
    state.ResumeTiming();
    display();
  }
}
BENCHMARK(BM_FullRedraw);

// A display of a world that did not change: the scan of the planes and the
// cursor service once per row.
void BM_UnchangedDisplay(benchmark::State& state) {
  start();
  soup(1);
  std::memcpy(old_ptr, new_ptr, sizeof(plane));
  for (auto _ : state) display();
}
BENCHMARK(BM_UnchangedDisplay);

}  // namespace
}  // namespace lifebench
