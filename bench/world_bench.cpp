// The cost of the world: one generation by the cell-by-cell walk, and the
// bit-parallel generation and one whole idle step with its display under
// Life and other rules, on a random 136 x 60 soup. The bare generation, the
// first steps of fresh soups and the display of an unchanged world are
// timed in bench/step_bench.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "app/simulation.h"
#include "cells/blocks.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "platform/screen.h"
#include "support/bench_world.h"

namespace lifebench {
namespace {

using bench::soup;
using bench::start;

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

// The rules the benchmarks run: Life and four others.
struct named_rule {
  const char* name;
  const char* text;
};
constexpr named_rule kRules[] = {{"Life", "B3/S23"},
                                 {"HighLife", "B36/S23"},
                                 {"Seeds", "B2/S"},
                                 {"DayAndNight", "B3678/S34678"},
                                 {"LifeWithoutDeath", "B3/S012345678"}};

// Registers `bench` once per rule, as NAME/RULE.
template <typename Bench>
bool for_each_rule(const char* name, Bench bench) {
  for (const named_rule& r : kRules)
    benchmark::RegisterBenchmark((std::string(name) + "/" + r.name).c_str(), bench, r.text);
  return true;
}

// The rule written `text` (a bad one stops the benchmarks).
life_rule rule_of(const char* text) {
  std::string error;
  const std::optional<life_rule> rule = parse_rule(text, error);
  if (!rule) std::abort();
  return *rule;
}

// One bit-parallel generation from the same soup under `rule`.
void BM_RuleGeneration(benchmark::State& state, const char* rule) {
  start();
  soup(1);
  set_world_rule(rule_of(rule));
  for (auto _ : state) {
    generation();
    benchmark::DoNotOptimize(new_ptr[0][0]);
    benchmark::ClobberMemory();
  }
  set_world_rule(kLifeRule);
}
const bool rule_generation = for_each_rule("BM_RuleGeneration", BM_RuleGeneration);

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

// The idle step under `rule` over the first 64 generations of a soup. What
// a rule leaves differs, and the display draws every cell that changes:
// Seeds keeps most cells changing.
void BM_RuleIdleStep(benchmark::State& state, const char* rule) {
  start();
  constexpr int per_round = 64;
  unsigned seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    soup(seed++);
    set_world_rule(rule_of(rule));
    steps = -1;
    display();
    state.ResumeTiming();
    for (int i = 0; i < per_round; ++i) mystep();
  }
  state.counters["per_step"] =
      benchmark::Counter(static_cast<double>(state.iterations() * per_round),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Not timed: how many cells a step of the first round redraws.
  soup(1);
  set_world_rule(rule_of(rule));
  display();
  long changed = 0;
  for (int i = 0; i < per_round; ++i) {
    plane before;
    std::memcpy(before, new_ptr, sizeof before);
    mystep();
    for (int g = 0; g < kGroups; ++g)
      for (int r = 0; r < kRows; ++r) changed += std::popcount(static_cast<unsigned>(before[g][r] ^ new_ptr[g][r]));
  }
  state.counters["drawn_per_step"] = static_cast<double>(changed) / per_round;
  set_world_rule(kLifeRule);
}
const bool rule_idle_step = for_each_rule("BM_RuleIdleStep", BM_RuleIdleStep);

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
