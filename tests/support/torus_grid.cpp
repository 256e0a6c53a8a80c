/*
 * Reckons a generation into a copy, so neighbour counts read only the old one; `w` needs at least
 * one row.
 */
#include "support/torus_grid.h"

namespace lifebench::testing {

grid step_of(const grid& w, unsigned births, unsigned survivals) {
  const int rows = static_cast<int>(w.size()), columns = static_cast<int>(w[0].size());
  grid next = w;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      int n = 0;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
          if ((dr || dc) && w[(r + dr + rows) % rows][(c + dc + columns) % columns]) ++n;
      // Bit n decides: births = 8 (bit 3) brings a dead cell alive at n = 3 only.
      next[r][c] = w[r][c] ? (survivals >> n & 1) != 0 : (births >> n & 1) != 0;
    }
  return next;
}

}  // namespace lifebench::testing
