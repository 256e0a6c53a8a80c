// An RLE reader and a Life computation of the tests' own, written apart from
// the program's, to check the program against.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// The 136 x 60 torus, [row][column], true for a live cell.
using ref_world = std::vector<std::vector<bool>>;

ref_world ref_empty_world();
// Sets the pattern's live cells with its top-left cell at (col, row); cells
// beyond the world's right or bottom edge are left out.
void ref_place(ref_world& world, const ref_pattern& p, int col, int row);
// The next generation of the torus by Conway's rule.
ref_world ref_next(const ref_world& world);
int ref_population(const ref_world& world);

}  // namespace lifebench::testing
