// Running the world until it repeats, and telling when and how: the
// generation at which the repetition begins, the period, and the shift
// round the torus (cells/analysis/repetition.h). The world is left at the first
// generation that comes round (start + period), drawn there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/fast_run.h"
#include "cells/analysis/repetition.h"

namespace lifebench {

constexpr std::uint64_t kDefaultRepeatLimit = 100'000;
constexpr std::uint64_t kMostRepeatLimit = 1'000'000'000;

// One line, without a line break, for a search begun at generation `from`:
//   "repeats from generation 12: period 1, shift 0,0 (still)"
//   "repeats from generation 3: period 2, shift 0,0 (oscillator)"
//   "repeats from generation 0: period 4, shift 1,1 (c/4 diagonal)"
//   "no repetition within 100000 generations of generation 57"
//   "stopped: no repetition found in 4096 generations searched"
// The generation is counted as the status counts it; the shift is dx,dy
// (right and down).
std::string repetition_report(const repetition_search& search, std::uint64_t from, std::uint64_t limit);

// Searches from the world as it is drawn next, at most `limit` generations
// on, a key stopping the search (asked for as a run asks, PollPace; told
// `tell` every kProgressEvery generations searched); on a find, runs `run` to the first generation that
// comes round. Answers the report.
std::string search_and_run(UndrawnRun& run, std::uint64_t limit, const std::function<void(std::uint64_t)>& tell);

// The workbench's until-repeat: on the text screen, the search within
// kDefaultRepeatLimit generations with its progress and its report, then a
// key; the world drawn where it stands once the picture is back.
void until_repeat();

}  // namespace lifebench
