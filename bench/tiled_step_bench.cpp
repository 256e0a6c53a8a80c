// The step of big worlds by its parts: a generation of a fresh soup, of a
// settled one and of a Gosper gun's world (10,000 generations from the gun
// alone, as the side-by-side run with bgolly times it), at 1024 x 1024 and
// 4096 x 4096, along each path the step may take: the instruction set
// (/plain, /avx2, /avx512 where this processor has it), the threads (/t1,
// /tall: one a core) and whether tiles that repeat are skipped (/skip,
// /noskip). tiles is the tiles a generation computed, on average.
//
//   build/bench/tiled_step_bench --benchmark_filter=Gun/4096
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "cells/engine/lifelike_kernel.h"
#include "cells/engine/plane.h"
#include "cells/engine/step_pool.h"
#include "cells/engine/tiled_step.h"
#include "cells/formats/rle.h"
#include "support/bench_world.h"

#ifndef LIFEBENCH_SOURCE_DIR
#define LIFEBENCH_SOURCE_DIR "."
#endif

namespace lifebench {
namespace {

struct path {
  step_isa isa;
  int threads;  // 0: one a core
  bool skip;
};

void take(const path& p) {
  set_step_isa(p.isa);
  set_step_threads(p.threads);
  set_tile_skipping(p.skip);
}

// One generation as a run makes it: the planes exchanged, then the step.
void next() {
  std::swap(old_ptr, new_ptr);
  generation();
}

// The gun of images/gosper.rle near the world's top-left corner.
void gun_in(int side) {
  bench::soup_in(side, side, 1);
  set_world_size({side, side});
  std::ifstream in(LIFEBENCH_SOURCE_DIR "/images/gosper.rle");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const auto gun = decode_rle(text.str(), error);
  if (!gun) return;
  for (const cell_run& run : gun->live)
    for (int k = 0; k < run.length; ++k) set_cell(100 + run.col + k, 100 + run.row, true);
}

template <typename Step>
void timed(benchmark::State& state, Step step) {
  double tiles = 0;
  for (auto _ : state) {
    step();
    tiles += tiles_computed();
    benchmark::DoNotOptimize(new_ptr[0][0]);
    benchmark::ClobberMemory();
  }
  state.counters["tiles"] = tiles / static_cast<double>(state.iterations());
}

void BM_FreshSoup(benchmark::State& state, int side, path p) {
  take(p);
  bench::soup_in(side, side, 1);
  timed(state, next);
}

void BM_SettledSoup(benchmark::State& state, int side, path p) {
  take(path{widest_isa(), 0, true});
  bench::soup_in(side, side, 1);
  for (int i = 0; i < (side > 1024 ? 12000 : 6000); ++i) next();
  take(p);
  for (int i = 0; i < 4; ++i) next();  // the tracking taken up again
  timed(state, next);
}

void BM_Gun(benchmark::State& state, int side, path p) {
  take(p);
  gun_in(side);
  timed(state, next);
}

const bool registered = [] {
  for (int side : {1024, 4096}) {
    for (step_isa isa : {step_isa::plain, step_isa::avx2, step_isa::avx512}) {
      if (!isa_available(isa)) continue;
      for (int threads : {1, 2, 4, 8, 0})
        for (bool skip : {true, false}) {
          const path p{isa, threads, skip};
          const std::string name = "/" + std::to_string(side) + "/" + isa_name(isa) + (threads == 0 ? "/tall" : "/t" + std::to_string(threads)) +
                                   (skip ? "/skip" : "/noskip");
          benchmark::RegisterBenchmark(("BM_FreshSoup" + name).c_str(), BM_FreshSoup, side, p)->Iterations(100);
          benchmark::RegisterBenchmark(("BM_SettledSoup" + name).c_str(), BM_SettledSoup, side, p)->Iterations(1000);
          benchmark::RegisterBenchmark(("BM_Gun" + name).c_str(), BM_Gun, side, p)->Iterations(10000);
        }
    }
  }
  return true;
}();

}  // namespace
}  // namespace lifebench
