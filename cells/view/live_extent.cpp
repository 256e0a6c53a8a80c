/*
 * Marks each column or row of a plane that holds a set cell bit, then takes the longest empty gap
 * round the torus away from the side, leaving the run's first place and count.
 */
#include "cells/view/live_extent.h"

#include <cstdint>
#include <vector>

namespace lifebench {

live_run taken_run(const std::vector<bool>& taken) {
  const int side = static_cast<int>(taken.size());
  int first_taken = -1;
  for (int i = 0; i < side && first_taken < 0; ++i)
    if (taken[static_cast<std::size_t>(i)]) first_taken = i;
  if (first_taken < 0) return {};
  // The longest empty gap, walking round once from the first taken place:
  // the run starts just after it.
  int best_gap = 0, best_end = first_taken;  // the gap ends before best_end
  int gap = 0;
  // Going up to k == side ends the walk back on first_taken, which closes the gap crossing the
  // edge: with side 10 and places 1, 2 and 8 taken, gap 3..7 beats 9..0, giving {8, 5}.
  for (int k = 1; k <= side; ++k) {
    const int i = (first_taken + k) % side;
    if (!taken[static_cast<std::size_t>(i)]) {
      ++gap;
      continue;
    }
    if (gap > best_gap) {
      best_gap = gap;
      best_end = i;
    }
    gap = 0;
  }
  return {best_end, side - best_gap};
}

live_run live_columns(plane_ptr p) {
  const int groups = world_groups(), rows = world_rows();
  std::vector<bool> taken(static_cast<std::size_t>(world_columns()));
  for (int g = 0; g < groups; ++g) {
    unsigned any = 0;
    for (int r = 0; r < rows; ++r) any |= static_cast<std::uint16_t>(p[g][r]);
    // Bit b of group g is column 8g + b, so taken must hold 8 * groups places.
    for (int b = 0; b < 8; ++b) taken[static_cast<std::size_t>(8 * g + b)] = ((any >> b) & 1u) != 0;
  }
  return taken_run(taken);
}

live_run live_rows(plane_ptr p) {
  const int groups = world_groups(), rows = world_rows();
  std::vector<bool> taken(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    unsigned any = 0;
    // The mask keeps bits above the eight cells from marking an empty row.
    for (int g = 0; g < groups && any == 0; ++g) any |= static_cast<std::uint16_t>(p[g][r]) & 0xffu;
    taken[static_cast<std::size_t>(r)] = any != 0;
  }
  return taken_run(taken);
}

}  // namespace lifebench
