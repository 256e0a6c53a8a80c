// Worlds compared up to a shift in worlds of other sizes: regular worlds
// (stripes, tiles), whose many self-shifts once made the search try every
// shift, against a cell-by-cell reckoning of every shift; and the largest
// worlds answered at once.
#include "cells/analysis/torus_shift.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

#include "cells/engine/plane.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

class TorusShift : public ::testing::Test {
 protected:
  void SetUp() override { testing::start_platform(); }
};

int wrapped(int v, int n) { return ((v % n) + n) % n; }

// The shortest shift carrying `from` onto `to`, every shift tried cell by
// cell, in the order the header gives.
std::optional<torus_shift> every_shift(plane_ptr from, plane_ptr to) {
  const int w = world_columns(), h = world_rows();
  std::optional<torus_shift> best;
  auto key = [](const torus_shift& s) {
    return std::make_tuple(std::abs(s.dx) + std::abs(s.dy), std::abs(s.dx), std::abs(s.dy), s.dx, s.dy);
  };
  for (int dy = 1 - h / 2; dy <= h / 2; ++dy)
    for (int dx = 1 - w / 2; dx <= w / 2; ++dx) {
      bool all = true;
      for (int r = 0; r < h && all; ++r)
        for (int c = 0; c < w && all; ++c) all = cell_at(from, c, r) == cell_at(to, wrapped(c + dx, w), wrapped(r + dy, h));
      if (all && (!best || key({dx, dy}) < key(*best))) best = torus_shift{dx, dy};
    }
  return best;
}

// A world tiled with one random tile of tw x th cells (the world's size a
// multiple of both), moved by (dx, dy), into both planes: the tile into
// old_ptr, the moved one into new_ptr.
void tiled(int tw, int th, int dx, int dy, std::mt19937& gen) {
  std::vector<std::vector<bool>> tile(static_cast<std::size_t>(th), std::vector<bool>(static_cast<std::size_t>(tw)));
  for (auto& row : tile)
    for (auto&& cell : row) cell = gen() % 3 == 0;
  const int w = world_columns(), h = world_rows();
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const bool live = tile[static_cast<std::size_t>(r % th)][static_cast<std::size_t>(c % tw)];
      const int at_c = wrapped(c + dx, w), at_r = wrapped(r + dy, h);
      const int bit = 1 << (c % 8), moved_bit = 1 << (at_c % 8);
      if (live) old_ptr[c / 8][r] = static_cast<std::int16_t>(old_ptr[c / 8][r] | bit);
      if (live) new_ptr[at_c / 8][at_r] = static_cast<std::int16_t>(new_ptr[at_c / 8][at_r] | moved_bit);
    }
}

TEST_F(TorusShift, RegularWorldsAnswerTheShortestShiftAsEveryShiftTriedDoes) {
  std::mt19937 gen(40);
  struct Case {
    world_size size;
    std::vector<std::pair<int, int>> tiles;  // tile widths and heights
  };
  for (const Case& c : std::vector<Case>{{{16, 12}, {{1, 1}, {2, 12}, {16, 1}, {4, 3}, {8, 6}, {2, 2}, {16, 12}, {1, 4}}},
                                         {{24, 10}, {{3, 5}, {6, 2}, {12, 10}, {24, 5}, {8, 1}}}}) {
    set_world_size(c.size);
    for (const auto& [tw, th] : c.tiles)
      for (int trial = 0; trial < 6; ++trial) {
        set_world_size(c.size);
        const int dx = static_cast<int>(gen() % 40) - 20, dy = static_cast<int>(gen() % 20) - 10;
        tiled(tw, th, dx, dy, gen);
        const std::optional<torus_shift> want = every_shift(old_ptr, new_ptr);
        ASSERT_TRUE(want.has_value());
        EXPECT_EQ(shift_between(old_ptr, new_ptr), want)
            << world_size_name(c.size) << " tile " << tw << "x" << th << " moved " << dx << "," << dy;
        // A cell changed: no shift, as every shift tried finds.
        new_ptr[0][0] = static_cast<std::int16_t>(new_ptr[0][0] ^ 1);
        EXPECT_EQ(shift_between(old_ptr, new_ptr), every_shift(old_ptr, new_ptr)) << tw << "x" << th;
      }
  }
}

TEST_F(TorusShift, StripesAndCheckersInTheLargestWorldsAreAnsweredAtOnce) {
  // Vertical stripes, horizontal stripes and a checkerboard: every other
  // column (or row, or both) a shift of the world onto itself, so that
  // trying every shift would take hours here. Moved by (5, 2) they answer
  // the shortest shift, the least dx and dy among equals: (-1, 0) for
  // vertical stripes (5 columns is one across, and the rows all alike),
  // (0, 0) for horizontal ones (2 rows down is none), (0, -1) for the
  // checkerboard (the least |dx| first).
  struct Case {
    int kind;  // 0 vertical stripes, 1 horizontal, 2 checkerboard
    torus_shift want;
  };
  for (const world_size size : {world_size{1024, 1024}, world_size{2048, 2048}, world_size{4096, 4096}})
    for (const Case& c : {Case{0, {-1, 0}}, Case{1, {0, 0}}, Case{2, {0, -1}}}) {
      set_world_size(size);
      const int w = world_columns(), h = world_rows();
      auto live = [&](int col, int row) { return c.kind == 0 ? col % 2 == 0 : c.kind == 1 ? row % 2 == 0 : (col + row) % 2 == 0; };
      for (int r = 0; r < h; ++r)
        for (int col = 0; col < w; ++col) {
          if (live(col, r)) old_ptr[col / 8][r] = static_cast<std::int16_t>(old_ptr[col / 8][r] | (1 << (col % 8)));
          const int at_c = (col + 5) % w, at_r = (r + 2) % h;
          if (live(col, r)) new_ptr[at_c / 8][at_r] = static_cast<std::int16_t>(new_ptr[at_c / 8][at_r] | (1 << (at_c % 8)));
        }
      EXPECT_EQ(shift_between(old_ptr, new_ptr), c.want) << world_size_name(size) << " kind " << c.kind;
      EXPECT_EQ(shift_between(old_ptr, old_ptr), (torus_shift{0, 0})) << world_size_name(size);
    }
}

}  // namespace
}  // namespace lifebench
