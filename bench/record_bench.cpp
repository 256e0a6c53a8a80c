// The cost of recording a running world: one frame kept by the screen
// recorder (capture/screen_recorder.h) and encoded by the GIF writer, at scale
// 1 and at the window's default scale 2, for a fresh soup (much changes
// from frame to frame) and a settled one (a little changes). The world's
// step between frames is not timed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/simulation.h"
#include "cells/view/display.h"
#include "capture/screen_recorder.h"
#include "support/bench_world.h"

namespace lifebench {
namespace {

using bench::start;

// Soup 1, drawn, run on for `settle` generations.
void settled_soup(int settle) {
  bench::soup(1);
  display();
  steps = -1;
  for (int i = 0; i < settle; ++i) mystep();
}

// Frames of a world that runs on: each round steps the world (untimed) and
// offers the screen at 60 frames a second; every `restart` frames the soup
// starts again after `settle` generations, so the frames stay of one kind.
void BM_RecordFrame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const int settle = static_cast<int>(state.range(1));
  constexpr int kRestart = 100;
  start();
  const std::string path = (std::filesystem::temp_directory_path() / "lifebench-record-bench.gif").string();
  ScreenRecorder recorder;
  std::string error;
  if (!recorder.start(path, scale, 0, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::int64_t ms = 0;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (n++ % kRestart == 0) settled_soup(settle);
    mystep();
    ms += 17;
    state.ResumeTiming();
    if (!recorder.offer(ms, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  if (recorder.recording()) recorder.stop(ms + 17, error);
  std::filesystem::remove(path);
}
BENCHMARK(BM_RecordFrame)
    ->ArgNames({"scale", "settled"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 3000})
    ->Args({2, 3000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lifebench
