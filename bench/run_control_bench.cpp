// Going to a generation: "go to generation 1,000,000" of a settled soup
// (the undrawn run behind the generation prompt and --generations, with a
// key poll every 4096 generations), in time per generation, beside the bare
// generation's cost on the same world; the same run with the population
// observed (as --population does); and the search for the repetition of
// the settled soup.
#include <benchmark/benchmark.h>

#include <cstring>

#include "app/fast_run.h"
#include "app/simulation.h"
#include "cells/engine/plane.h"
#include "cells/analysis/repetition.h"
#include "platform/population_log.h"
#include "support/bench_world.h"

namespace lifebench {
namespace {

constexpr std::uint64_t kGoTo = 1'000'000;
// Generations a soup runs before it counts as settled.
constexpr std::uint64_t kSettle = 10'000;

plane settled_old, settled_new;

// Soup 1 run on kSettle generations and drawn; its planes kept to start
// every timed run from.
void settle() {
  bench::start();
  bench::soup(1);
  UndrawnRun run;
  run.run(kSettle);
  run.draw();
  std::memcpy(settled_old, old_ptr, sizeof(plane));
  std::memcpy(settled_new, new_ptr, sizeof(plane));
}

void back_to_settled() {
  std::memcpy(old_ptr, settled_old, sizeof(plane));
  std::memcpy(new_ptr, settled_new, sizeof(plane));
  generations = 0;
}

void per_generation(benchmark::State& state, std::uint64_t generations_each) {
  const double n = static_cast<double>(state.iterations()) * static_cast<double>(generations_each);
  state.counters["per_generation"] = benchmark::Counter(n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(static_cast<std::int64_t>(n));
}

void BM_BareGenerationSettled(benchmark::State& state) {
  settle();
  for (auto _ : state) {
    step_plane(old_ptr, new_ptr);
    benchmark::DoNotOptimize(new_ptr[0][0]);
    benchmark::ClobberMemory();
  }
  per_generation(state, 1);
}
BENCHMARK(BM_BareGenerationSettled);

void go_to(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    back_to_settled();
    state.ResumeTiming();
    UndrawnRun run;
    benchmark::DoNotOptimize(run.run(kGoTo));
    run.draw();
  }
  per_generation(state, kGoTo);
}

void BM_GoToGenerationMillion(benchmark::State& state) {
  settle();
  go_to(state);
}
BENCHMARK(BM_GoToGenerationMillion)->Unit(benchmark::kMillisecond);

int last_population = 0;
void keep_last(std::uint64_t, int population) { last_population = population; }

void BM_GoToGenerationMillionObserved(benchmark::State& state) {
  settle();
  add_population_observer(keep_last);
  go_to(state);
  benchmark::DoNotOptimize(last_population);
}
BENCHMARK(BM_GoToGenerationMillionObserved)->Unit(benchmark::kMillisecond);

void BM_UntilRepeatSettled(benchmark::State& state) {
  settle();
  std::uint64_t computed = 0;
  for (auto _ : state) {
    const repetition_search s = find_repetition(new_ptr, 100'000, kGenerationsPerPoll, [](std::uint64_t) { return true; });
    computed = s.computed;
    benchmark::DoNotOptimize(s.found.period);
  }
  state.counters["generations_searched"] = static_cast<double>(computed);
}
BENCHMARK(BM_UntilRepeatSettled)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lifebench
