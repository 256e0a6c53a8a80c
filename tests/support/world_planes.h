// Putting a test's world (support/life_world.h) into the program's planes
// and reading it back, with no drawing.
#pragma once

#include <string>
#include <vector>

#include "support/life_world.h"

namespace lifebench::testing {

// Both planes hold `w`, as after a display.
void put_world(const World& w);
// `w` in both planes and drawn on the screen (every cell drawn, as after
// a Seed), so that the screen shows what the planes hold.
void show_world(const World& w);
// The world as it now is (the next-generation plane).
World world_now();

// A world with the rows of '*' and '.' of a pattern placed with their
// first row's first character at (c, r).
World world_of(const std::vector<std::string>& rows, int c, int r);

// `w` after `n` generations of Life (support/life_world.h, life_step).
World after(World w, int n);

// Sample patterns, as rows.
extern const std::vector<std::string> kBlinker, kGlider, kLwss, kGosperGun;

}  // namespace lifebench::testing
