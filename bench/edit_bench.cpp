// The cost of the editing additions: noting a change for undo around a
// command, taking it back and giving it again, stamping a stamp turned a
// quarter (a 32767-wide RLE file, whose far end lands in the world) and
// opening a whole-world pattern as a paste does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/program_state.h"
#include "app/undo.h"
#include "cells/blockturn.h"
#include "cells/view/display.h"
#include "cells/opening.h"
#include "cells/engine/plane.h"
#include "cells/stampfile.h"
#include "cells/stamphand.h"
#include "support/bench_world.h"

namespace lifebench {
namespace {

void BM_NoteAChange(benchmark::State& state) {
  bench::start();
  bench::soup(1);
  start_undo_history();
  for (auto _ : state) {
    note_change_start();
    set_cell(5, 5, !cell_at(new_ptr, 5, 5));
    note_change_end();
  }
  reset_program_state();
}
BENCHMARK(BM_NoteAChange)->Unit(benchmark::kMicrosecond);

void BM_UndoAndRedoASoup(benchmark::State& state) {
  bench::start();
  start_undo_history();
  note_change_start();
  bench::soup(2);
  note_change_end();
  for (auto _ : state) {
    undo_change();
    redo_change();
    benchmark::DoNotOptimize(new_ptr[0][0]);
  }
  reset_program_state();
}
BENCHMARK(BM_UndoAndRedoASoup)->Unit(benchmark::kMicrosecond);

void BM_StampAWideFileTurned(benchmark::State& state) {
  bench::start();
  const auto path = std::filesystem::temp_directory_path() / "lifebench-bench-wide.rle";
  std::ofstream(path) << "x = 32767, y = 3\n32767o$bo$32767o!\n";
  std::string error;
  const std::optional<stamp_source> stamp = read_stamp_file(path.string(), error);
  choose_stamp(path.string(), *stamp);
  turn_block(turn_step::left, error);
  for (auto _ : state) {
    enterblk();
    benchmark::DoNotOptimize(new_ptr[0][0]);
  }
  std::filesystem::remove(path);
  reset_program_state();
}
BENCHMARK(BM_StampAWideFileTurned)->Unit(benchmark::kMicrosecond);

void BM_OpenAWholeWorldPattern(benchmark::State& state) {
  bench::start();
  std::string rle = "#C the world\nx = 136, y = 60\n";
  for (int r = 0; r < kRows; ++r) rle += (r % 2 ? "b" : "") + std::string("67bo$");
  rle += "!\n";
  for (auto _ : state) {
    std::string error;
    const std::optional<stamp_source> stamp = read_bytes_to_open(rle, "the clipboard", error);
    benchmark::DoNotOptimize(open_stamp(*stamp));
  }
  reset_program_state();
}
BENCHMARK(BM_OpenAWholeWorldPattern)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lifebench
