// An RLE reader of the tests' own, written apart from the program's, to
// check the program against (with the Life of support/life_world.h).
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/life_world.h"

namespace lifebench::testing {

// An RLE file as the tests read it: the header's size and rule, and the
// live cells as (column, row) pairs.
struct ref_pattern {
  int width = 0;
  int height = 0;
  std::string rule;
  std::set<std::pair<int, int>> live;
};

// Reads an RLE text: "#" lines and blank lines skipped, the header
// "x = W, y = H[, rule = R]", then runs of "b" (dead), "$" (row ends) and
// any other letter (live), ended by "!". Nothing when the header is missing.
std::optional<ref_pattern> reference_rle(const std::string& text);

// Sets the pattern's live cells in `world` with its top-left cell at
// (col, row); cells beyond the world's right or bottom edge are left out.
void place(World& world, const ref_pattern& p, int col, int row);

}  // namespace lifebench::testing
