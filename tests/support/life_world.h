// The world as end-to-end tests see it: read from the program's picture and
// computed by a Life rule of the tests' own, never by the program's code.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "capture/png.h"

namespace lifebench::testing {

constexpr int kWorldColumns = 136, kWorldRows = 60;
using World = std::array<std::array<bool, kWorldColumns>, kWorldRows>;  // [row][column]

// The world as the picture shows it: a live cell's outline starts at
// (16 + 5c, 35 + 5r).
World world_in(const Picture& p);

// What seeding from clock `seconds` must give: 1020 draws, column groups
// outer and rows inner; the drawn world is the complement of the drawn bits.
World seeded(unsigned seconds);

// One generation on the 136 x 60 torus.
World life_step(const World& w);
// One generation on the torus under a Life-like rule: a dead cell whose
// count of live neighbours is a digit of `births` ("36") is born, a live
// cell whose count is a digit of `survivals` ("23") stays; every other cell
// is dead next.
World rule_step(const World& w, const std::string& births, const std::string& survivals);

int live(const World& w);

// Sets the cells marked '*' in `rows` live in `w`, the first row's first
// character at (c, r), wrapping round the torus.
void place_rows(World& w, const std::vector<std::string>& rows, int c, int r);

// Rows of '.' and '*' for columns c0..c1 and rows r0..r1 of the world.
std::vector<std::string> rows_of(const World& w, int c0, int c1, int r0, int r1);

}  // namespace lifebench::testing
