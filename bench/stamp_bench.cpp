// The cost of "Stamp onto cell plane": a whole-world stamp, and a stamp
// whose header claims the largest size (32767 x 32767) over a few rows. The
// second must cost no more than the first: reading stops at the end of the
// file and the walk never leaves the world. The same for RLE and plaintext
// files, which are decoded whole: a largest-size RLE file costs what its
// text costs, never its area.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/program_state.h"
#include "cells/engine/plane.h"
#include "cells/stampfile.h"
#include "support/bench_world.h"

namespace lifebench {
namespace {

std::string stamp_path(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / ("lifebench-bench-" + name);
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

using bench::start;

void BM_Stamp(benchmark::State& state, const std::string& name, const std::string& text) {
  start();
  const std::string path = stamp_path(name, text);
  filnam = path;
  for (auto _ : state) {
    enterblk();
    benchmark::DoNotOptimize(new_ptr[0][0]);
  }
  std::filesystem::remove(path);
  reset_program_state();
}

std::string whole_world() {
  std::string text = "136 60\r\n";
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) text += (c + r) % 3 ? '.' : '*';
    text += "\r\n";
  }
  return text;
}

// The whole world's pattern as RLE (lines of at most 70 characters) and as
// plaintext. Row r's live cells are the columns c with (c + r) % 3 == 0.
std::string whole_world_rle() {
  std::string text = "x = 136, y = 60, rule = B3/S23\n", line;
  auto put = [&](const std::string& token) {
    if (line.size() + token.size() > 70) text += line + "\n", line.clear();
    line += token;
  };
  for (int r = 0; r < kRows; ++r) {
    const int first = (3 - r % 3) % 3;
    put(first ? std::to_string(first) + "bo" : "o");
    for (int c = first + 3; c < kColumns; c += 3) put("2bo");
    put(r + 1 < kRows ? "$" : "!");
  }
  return text + line + "\n";
}

std::string whole_world_cells() {
  std::string text = "!Name: world\r\n";
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) text += (c + r) % 3 ? '.' : 'O';
    text += "\r\n";
  }
  return text;
}

BENCHMARK_CAPTURE(BM_Stamp, whole_world, "world", whole_world())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Stamp, huge_header_few_rows, "huge", "32767 32767\r\n*.*.*\r\n.*.*.\r\n*.*.*\r\n")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Stamp, whole_world_rle, "world.rle", whole_world_rle())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Stamp, whole_world_cells, "world.cells", whole_world_cells())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Stamp, huge_rle_few_rows, "huge.rle", "x = 32767, y = 32767\n32767o$bo$32767o!\n")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lifebench
