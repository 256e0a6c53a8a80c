// One generation of a random soup under rules beyond Life-like beside
// Life's: an isotropic rule with shapes (tlife, B3/S2-i34q), the hexagonal
// (B2/S34H) and von Neumann (B2/S013V) neighbourhoods and a Generations rule
// (Star Wars, 345/2/4), in the system's 136 x 60 world (one piece), in 144 x 60
// (the tiled step of any other world, the same cells) and in 1024 x 1024.
// Named BM_RuleStep/RULE/WIDTHxHEIGHT.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "cells/engine/plane.h"
#include "support/bench_world.h"

namespace lifebench {
namespace {

struct named_rule {
  const char* name;
  const char* text;
};
constexpr named_rule kRules[] = {{"Life", "B3/S23"},        {"HighLife", "B36/S23"},   {"tlife", "B3/S2-i34q"},
                                 {"hex", "B2/S34H"},        {"vonNeumann", "B2/S013V"}, {"StarWars", "345/2/4"}};
constexpr world_size kSizes[] = {{136, 60}, {144, 60}, {1024, 1024}};

void BM_RuleStep(benchmark::State& state, const char* text, world_size size) {
  bench::start();
  if (size == kSystemWorld) {
    bench::soup(1);
  } else {
    bench::soup_in(size.columns, size.rows, 1);
  }
  std::string error;
  const std::optional<life_rule> rule = parse_rule(text, error);
  if (!rule) std::abort();
  set_world_rule(*rule);
  // Run the soup on a little, so that a Generations world has dying cells.
  for (int i = 0; i < 8; ++i) {
    generation();
    std::swap(old_ptr, new_ptr);
  }
  for (auto _ : state) {
    generation();
    benchmark::DoNotOptimize(new_ptr[0][0]);
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_cell"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * size.columns * size.rows,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  set_world_rule(kLifeRule);
}

const bool registered = [] {
  for (const named_rule& r : kRules)
    for (const world_size& s : kSizes)
      benchmark::RegisterBenchmark(
          ("BM_RuleStep/" + std::string(r.name) + "/" + world_size_name(s)).c_str(), BM_RuleStep, r.text, s);
  return true;
}();

}  // namespace
}  // namespace lifebench
