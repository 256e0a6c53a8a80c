// When a world repeats: the first generation from which the worlds that
// follow it come round again, the period, and the shift round the torus
// between one round and the next. On a torus, 8160 cells in the system's
// world, every world ends up repeating; a still life has period 1, an oscillator shift (0, 0), a
// lone spaceship its shift and speed ("c/4 diagonal").
//
// The search keeps three worlds, whatever the limit: the first, and the two
// of Brent's cycle search, which compares worlds up to a shift
// (cells/analysis/torus_shift.h, every cell compared), so that a glider is found
// after four generations and not after the thousands it takes to come back
// to its own cells; and, for limits up to a few million, a digest of each
// world it passes (8 bytes a generation).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "cells/engine/plane.h"
#include "cells/analysis/torus_shift.h"

namespace lifebench {

struct repetition {
  std::uint64_t start = 0;   // generations from the first world to the first that comes round
  std::uint64_t period = 0;  // the least p for which world start + p is world start shifted
  torus_shift shift;         // world start to world start + period
};

struct repetition_search {
  enum class end { found, beyond_limit, stopped };
  end how = end::beyond_limit;
  repetition found;            // when found: start + period <= the limit
  std::uint64_t computed = 0;  // generations the search computed
};

// Called every so many generations with those computed so far; false stops
// the search.
using search_progress = std::function<bool(std::uint64_t computed)>;

// Searches the worlds after `first` under the world's rule for the first
// repetition, start + period at most `limit` generations after `first`
// (under a Generations rule with the dying states beside `first`,
// dying_of, every cell's state compared);
// `first` is not changed. `progress` is asked every `every` generations
// (every > 0). No world past generation `limit` after `first` is computed:
// a search that finds nothing computes `limit` generations when no two of
// the worlds passed share a digest, and at most 2 * limit otherwise; one
// that finds a repetition at most 4 * limit in all.
repetition_search find_repetition(plane_ptr first, std::uint64_t limit, std::uint64_t every,
                                  const search_progress& progress);

// A moving world's speed: "c/4 diagonal", "c/2 orthogonal", "2c/5
// orthogonal", "(2,1)c/6 oblique", with c one cell a generation; the
// fraction in lowest terms, an oblique one as (larger, smaller)c/period.
// Empty for shift (0, 0).
std::string speed_name(const repetition& r);

}  // namespace lifebench
