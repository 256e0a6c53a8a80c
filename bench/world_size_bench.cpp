// Worlds of three sizes, 136 x 60 (the system's), 1024 x 1024 and 4096 x
// 4096: what a generation costs a cell, and what the display costs, which
// draws the view and not the world. Each figure is registered once per size
// as NAME/WxH.
//
//   BM_SizeGeneration   one bit-parallel generation of a soup; ps_per_cell
//                       is its time over the world's cells
//   BM_SizeIdleStep     one idle step (exchange, generation, display, cursor)
//                       of a soup running on from generation 0
//   BM_SizeDisplay      a display that draws every cell the view shows
//                       (the planes complements of each other there), at 5,
//                       2 and 1 pixels a cell (/5, /2, /1)
//   BM_SizeUnchanged    a display of a world that did not change
//   BM_SizeFittedStep   an idle step of the soup with the view fitted to it:
//                       the whole world, at 4 cells a pixel for 1024 x 1024
//                       and at 16 for 4096 x 4096
#include <benchmark/benchmark.h>

#include <string>

#include "app/simulation.h"
#include "cells/view/display.h"
#include "cells/view/live_extent.h"
#include "cells/engine/plane.h"
#include "cells/view/view.h"
#include "support/bench_world.h"

namespace lifebench {
namespace {

struct size_case {
  int columns, rows;
};
constexpr size_case kSizes[] = {{136, 60}, {1024, 1024}, {4096, 4096}};

std::string size_name(const size_case& s) { return std::to_string(s.columns) + "x" + std::to_string(s.rows); }

double cells(const size_case& s) { return static_cast<double>(s.columns) * s.rows; }

void BM_SizeGeneration(benchmark::State& state, size_case s) {
  bench::start();
  bench::soup_in(s.columns, s.rows, 1);
  for (auto _ : state) {
    generation();
    benchmark::DoNotOptimize(new_ptr[0][0]);
    benchmark::ClobberMemory();
  }
  state.counters["ps_per_cell"] = benchmark::Counter(cells(s) * 1e-12 * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["cells_per_s"] =
      benchmark::Counter(cells(s) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SizeIdleStep(benchmark::State& state, size_case s) {
  bench::start();
  bench::soup_in(s.columns, s.rows, 1);
  display();
  steps = -1;
  for (auto _ : state) mystep();
  state.counters["ps_per_cell"] = benchmark::Counter(cells(s) * 1e-12 * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The view at `scale`, taken by a display.
void view_at(int scale) {
  while (view_next().scale != scale) zoom_out(oldX, oldY);
  display();
}

// Every cell the view shows made to differ between the planes: the current
// plane the complement of the next there.
void view_differs() {
  const view_state& v = view_now();
  for (int k = 0; k < (v.columns + 7) / 8; ++k)
    for (int w = 0; w < v.rows; ++w) {
      const int g = world_column_at(v, 8 * k) / 8, r = world_row_at(v, w);
      old_ptr[g][r] = static_cast<std::int16_t>(new_ptr[g][r] ^ 0xff);
    }
}

void BM_SizeDisplay(benchmark::State& state, size_case s, int scale) {
  bench::start();
  bench::soup_in(s.columns, s.rows, 1);
  view_at(scale);
  for (auto _ : state) {
    state.PauseTiming();
    view_differs();
    state.ResumeTiming();
    display();
  }
}

void BM_SizeUnchanged(benchmark::State& state, size_case s) {
  bench::start();
  bench::soup_in(s.columns, s.rows, 1);
  display();
  for (auto _ : state) display();
}

void BM_SizeFittedStep(benchmark::State& state, size_case s) {
  bench::start();
  bench::soup_in(s.columns, s.rows, 1);
  fit_view(live_columns(new_ptr), live_rows(new_ptr));
  display();
  steps = -1;
  for (auto _ : state) mystep();
  state.counters["ps_per_cell"] = benchmark::Counter(cells(s) * 1e-12 * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const bool registered = [] {
  for (const size_case& s : kSizes) {
    const std::string n = size_name(s);
    benchmark::RegisterBenchmark(("BM_SizeGeneration/" + n).c_str(), BM_SizeGeneration, s);
    benchmark::RegisterBenchmark(("BM_SizeIdleStep/" + n).c_str(), BM_SizeIdleStep, s);
    for (int scale : {5, 2, 1})
      benchmark::RegisterBenchmark(("BM_SizeDisplay/" + n + "/" + std::to_string(scale)).c_str(), BM_SizeDisplay, s,
                                   scale);
    benchmark::RegisterBenchmark(("BM_SizeUnchanged/" + n).c_str(), BM_SizeUnchanged, s);
    if (s.columns > 136) benchmark::RegisterBenchmark(("BM_SizeFittedStep/" + n).c_str(), BM_SizeFittedStep, s);
  }
  return true;
}();

}  // namespace
}  // namespace lifebench
