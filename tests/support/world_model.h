// The world as the tests see it, independent of the program's planes: read
// from a picture, seeded as the program must seed it, and advanced by a
// plain Life computation of the tests' own.
#pragma once

#include <array>

#include "platform/png.h"

namespace lifebench::testing {

constexpr int kCols = 136, kRows = 60;
using World = std::array<std::array<bool, kCols>, kRows>;  // [row][column]

// The world as the picture shows it: a live cell's outline starts at
// (16 + 5c, 35 + 5r).
World world_in(const Picture& p);
// What seeding from clock `seconds` must give: 1020 draws, column groups
// outer and rows inner; the drawn world is the complement of the drawn bits.
World seeded(unsigned seconds);
// One generation of Conway's rule on the torus.
World life_step(const World& w);
// Live cells.
int live(const World& w);

}  // namespace lifebench::testing
