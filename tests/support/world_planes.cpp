/*
 * Moves test worlds between the `World` array and the program's packed planes, where each entry
 * holds eight neighbouring cells of a row. Patterns given as text become worlds first, and
 * `put_world` or `show_world` then loads them.
 */
#include "support/world_planes.h"

#include "cells/view/display.h"
#include "cells/engine/plane.h"

namespace lifebench::testing {

void put_world(const World& w) {
  for (int g = 0; g < kGroups; ++g)
    for (int r = 0; r < kRows; ++r) {
      // Column 8g + b becomes bit b of group g: a live cell in column 10 sets bit 2 of group 1,
      // value 4.
      int v = 0;
      for (int b = 0; b < 8; ++b)
        if (w[r][8 * g + b]) v |= 1 << b;
      old_ptr[g][r] = new_ptr[g][r] = static_cast<std::int16_t>(v);
    }
}

void show_world(const World& w) {
  put_world(w);
  // Flipping all eight bits makes every cell differ between the planes, so 0x04 is set against
  // 0xfb; `put_world` must have filled `new_ptr` first.
  for (int g = 0; g < kGroups; ++g)
    for (int r = 0; r < kRows; ++r) old_ptr[g][r] = static_cast<std::int16_t>(new_ptr[g][r] ^ 0xff);
  display();
}

World world_now() {
  World w{};
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) w[r][c] = cell_at(new_ptr, c, r);
  return w;
}

World world_of(const std::vector<std::string>& rows, int c, int r) {
  World w{};
  place_rows(w, rows, c, r);
  return w;
}

World after(World w, int n) {
  for (int i = 0; i < n; ++i) w = life_step(w);
  return w;
}

const std::vector<std::string> kBlinker = {"***"};
const std::vector<std::string> kGlider = {".*.", "..*", "***"};
const std::vector<std::string> kLwss = {".*..*", "*....", "*...*", "****."};
const std::vector<std::string> kGosperGun = {
    "........................*...........", "......................*.*...........",
    "............**......**............**", "...........*...*....**............**",
    "**........*.....*...**..............", "**........*...*.**....*.*...........",
    "..........*.....*.......*...........", "...........*...*....................",
    "............**......................",
};

}  // namespace lifebench::testing
