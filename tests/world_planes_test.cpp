// Planes of every size: the bit-parallel generation against the cell-by-cell
// walk and against a rule of the test's own, the seams round the torus at
// sizes other than the system's, seeding and clearing the whole world.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/plane_walk.h"
#include "cells/analysis/repetition.h"
#include "cells/analysis/torus_shift.h"
#include "cells/engine/rule.h"
#include "platform/random.h"
#include "support/platform_fixture.h"
#include "support/torus_grid.h"

namespace lifebench {
namespace {

// Checks planes of many sizes against plain grids of bools: a test sets the world's size, fills a
// plane, runs the code and reads the result back through cells_of. The size, the rule and the two
// planes are state shared by all of it, so each test sets its size before it touches a plane.
// generation() reads old_ptr and writes new_ptr, while set_cell writes new_ptr, which decides when
// a test has to swap the two. A plane is indexed [column group][row], each word holding eight
// cells with the lowest bit leftmost.
class WorldPlanes : public ::testing::Test {
 protected:
  void SetUp() override { testing::start_platform(); }
};

using testing::grid;
using testing::step_of;

// The world as cells, [row][column], read off plane p.

grid cells_of(plane_ptr p) {
  // The grid takes its size from the world as it is now, so p must be a plane of that size and a
  // grid read before a resize can't be compared with one read after it.
  grid g(static_cast<std::size_t>(world_rows()), std::vector<bool>(static_cast<std::size_t>(world_columns())));
  for (int r = 0; r < world_rows(); ++r)
    for (int c = 0; c < world_columns(); ++c) g[r][c] = cell_at(p, c, r);
  return g;
}

void fill_random(plane_ptr p, std::mt19937& rng, int percent) {
  for (int g = 0; g < world_groups(); ++g)
    for (int r = 0; r < world_rows(); ++r) {
      // Eight draws go into each word whatever percent is, so a given seed fills worlds of one
      // size from the same stretch of the sequence.
      int w = 0;
      for (int b = 0; b < 8; ++b)
        if (static_cast<int>(rng() % 100) < percent) w |= 1 << b;
      p[g][r] = static_cast<std::int16_t>(w);
    }
}

// Sizes that meet every seam of the step: one word a row, one piece of the
// world or many (a piece is a few column groups of a tall world), heights
// below, at and above the 60 of the system's world, odd heights.
const world_size kSizes[] = {{8, 8},     {8, 61},    {16, 9},    {24, 13},    {136, 59},  {136, 61}, {128, 60},
                             {200, 64},  {1024, 17}, {64, 1000}, {1024, 300}, {4096, 8}, {8, 4096}, {272, 327}};

TEST_F(WorldPlanes, GenerationIsTheWalksAndTheTorussAtEverySize) {
  std::mt19937 rng(33);
  for (const world_size& size : kSizes) {
    // Sizing comes before filling because the fill and cells_of both take their bounds from the
    // world.
    set_world_size(size);
    for (int percent : {3, 35, 70}) {
      fill_random(old_ptr, rng, percent);
      const grid before = cells_of(old_ptr);
      generation();
      // Copied out at once: the walk below leaves its result in new_ptr too, and would overwrite
      // the one it is compared with.
      const grid by_step = cells_of(new_ptr);
      // Bit n of a mask stands for n live neighbours, so these two say birth on 3 and survival on
      // 2 or 3. No rule is set here; the test needs Life to be the one in force.
      ASSERT_EQ(by_step, step_of(before, 1u << 3, (1u << 2) | (1u << 3))) << world_size_name(size) << " " << percent;
      // 64 x 1000 is exactly at the limit and is walked; 1024 x 300 (307200 cells) and 272 x 327
      // (88944) are checked against step_of alone.
      if (size.columns * size.rows <= 64 * 1000) {  // the walk calls a function a cell
        neighbor(change);
        ASSERT_EQ(cells_of(new_ptr), by_step) << world_size_name(size) << " " << percent;
      }
      // A word is 16 bits but holds eight cells. cells_of can't see a stray bit above them, so the
      // words themselves are looked at.
      for (int g = 0; g < world_groups(); ++g)
        for (int r = 0; r < world_rows(); ++r) ASSERT_EQ(new_ptr[g][r] & ~0xff, 0) << g << "," << r;
    }
  }
}

TEST_F(WorldPlanes, EveryRuleAtSizesOtherThanTheSystems) {
  std::mt19937 rng(8);
  // Among these are the extremes: B0 gives birth in empty space, so an empty region doesn't stay
  // empty, and B/S012345678 has no births and no deaths, so a generation must return the world
  // unchanged.
  for (const char* text : {"B36/S23", "B2/S", "B3678/S34678", "B0/S8", "B1357/S02468", "B/S012345678"}) {
    std::string error;
    const std::optional<life_rule> rule = parse_rule(text, error);
    ASSERT_TRUE(rule) << error;
    set_world_rule(*rule);
    // At 8 x 8 a row is one word, which is its own neighbour on both sides.
    for (const world_size& size : {world_size{8, 8}, world_size{40, 23}, world_size{1024, 70}}) {
      set_world_size(size);
      fill_random(old_ptr, rng, 40);
      const grid before = cells_of(old_ptr);
      generation();
      ASSERT_EQ(cells_of(new_ptr), step_of(before, rule->birth, rule->survival)) << text << " " << world_size_name(size);
    }
  }
}

TEST_F(WorldPlanes, ABlinkerAcrossEachEdgeTurnsRoundIt) {
  set_world_size({200, 70});
  auto live = [](int c, int r) { set_cell(c, r, true); };
  live(199, 30);  // across the left and right edges
  live(0, 30);
  live(1, 30);
  live(50, 69);  // across the top and bottom
  live(50, 0);
  live(50, 1);
  // The cells were set in new_ptr, and generation() reads old_ptr; without the swap it would step
  // an empty plane.
  std::swap(old_ptr, new_ptr);
  generation();
  // Each row of three turns about its middle cell: 199, 0, 1 on row 30 becomes rows 29 to 31 of
  // column 0, and rows 69, 0, 1 of column 50 become columns 49 to 51 of row 0.
  const std::vector<std::pair<int, int>> want = {{50, 0}, {49, 0}, {51, 0}, {0, 29}, {0, 30}, {0, 31}};
  for (auto [c, r] : want) EXPECT_TRUE(cell_at(new_ptr, c, r)) << c << "," << r;
  EXPECT_EQ(population(new_ptr), 6);
}

TEST_F(WorldPlanes, SeedingDrawsAWordAtATimeOverTheWholeWorld) {
  set_world_size({1024, 1024});
  lifebench::srand(77);
  std::vector<int> draws;
  // The world has 128 x 1024 words; the <= takes one draw more, kept for the last check.
  for (int i = 0; i <= 128 * 1024; ++i) draws.push_back(lifebench::rand() & 0xff);
  // The same seed again, so that randdata() meets the sequence just recorded.
  lifebench::srand(77);
  randdata();
  for (int g = 0; g < 128; ++g)
    for (int r = 0; r < 1024; ++r) {
      ASSERT_EQ(old_ptr[g][r], draws[static_cast<std::size_t>(g) * 1024 + r]) << g << "," << r;
      ASSERT_EQ(new_ptr[g][r], draws[static_cast<std::size_t>(g) * 1024 + r] ^ 0xff) << g << "," << r;
    }
  // The draw after seeding must be the extra one recorded; a draw too many or too few would shift
  // the sequence.
  EXPECT_EQ(lifebench::rand() & 0xff, draws.back()) << "a draw a word, no more";
}

TEST_F(WorldPlanes, ANewSizeMakesBothPlanesEmptyAndClearingEmptiesThem) {
  set_world_size({64, 64});
  std::mt19937 rng(1);
  fill_random(data1, rng, 50);
  fill_random(data2, rng, 50);
  ASSERT_GT(population(data1), 0);
  cleardat();
  EXPECT_EQ(population(data1), 0);
  EXPECT_EQ(population(data2), 0);
  // Filled again after clearing, so that the resize has live cells to get rid of.
  fill_random(data1, rng, 50);
  set_world_size({512, 40});
  EXPECT_EQ(population(data1), 0);
  EXPECT_EQ(population(data2), 0);
  EXPECT_EQ(old_ptr, data1);
  EXPECT_EQ(new_ptr, data2);
  set_cell(511, 39, true);
  EXPECT_TRUE(cell_at(new_ptr, 511, 39));
  // Column 511 is 8 * 63 + 7: the top bit of the last group's word.
  EXPECT_EQ(new_ptr[63][39], 0x80);
  EXPECT_EQ(population(new_ptr), 1);
}

// Sets the live cells of `w` (cells at `shift`, round the torus) in plane p
// of the world's size.
void put(plane_ptr p, const grid& w, int dx = 0, int dy = 0) {
  // Emptied first, since cells are only ORed in below and old ones would stay.
  for (int g = 0; g < world_groups(); ++g)
    for (int r = 0; r < world_rows(); ++r) p[g][r] = 0;
  const int rows = world_rows(), columns = world_columns();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      if (w[r][c]) {
        // The remainder of a negative number is negative in C++, hence the second step: column 0
        // moved by -3 in 200 columns gives -3, then 197, which is bit 5 of group 24.
        const int x = ((c + dx) % columns + columns) % columns, y = ((r + dy) % rows + rows) % rows;
        p[x / 8][y] = static_cast<std::int16_t>(p[x / 8][y] | (1 << (x % 8)));
      }
}

grid random_grid(std::mt19937& rng, int percent) {
  grid g(static_cast<std::size_t>(world_rows()), std::vector<bool>(static_cast<std::size_t>(world_columns())));
  // The inner loop needs auto&&, because a vector of bool hands out its elements as temporary
  // proxies that a plain auto& can't bind to.
  for (auto& row : g)
    for (auto&& cell : row) cell = static_cast<int>(rng() % 100) < percent;
  return g;
}

TEST_F(WorldPlanes, ShiftsRoundATorusOfAnySizeAreFoundAndOneCellOffIsNone) {
  std::mt19937 rng(4);
  struct Case {
    world_size size;
    int dx, dy;
  };
  // Shifts are expected in the range from just above minus half a side up to half of it: 25 in 50
  // rows stays 25, not -25.
  for (const Case& c : std::vector<Case>{{{200, 50}, 99, -24},
                                          {{200, 50}, -3, 25},
                                          {{64, 8}, 31, 4},
                                          {{64, 8}, -1, -3},
                                          {{4096, 8}, 2047, 1},
                                          {{8, 300}, 4, -149},
                                          {{1024, 1024}, -511, 512}}) {
    set_world_size(c.size);
    const grid w = random_grid(rng, 30);
    world_plane from;
    from.resize(c.size);
    put(from, w);
    put(new_ptr, w, c.dx, c.dy);
    const std::optional<torus_shift> s = shift_between(from, new_ptr);
    ASSERT_TRUE(s) << world_size_name(c.size) << " " << c.dx << "," << c.dy;
    EXPECT_EQ(*s, (torus_shift{c.dx, c.dy})) << world_size_name(c.size);
    EXPECT_EQ(shift_digest(from), shift_digest(new_ptr)) << world_size_name(c.size);
    // One flipped cell changes the population by one, so no shift at all can match.
    new_ptr[0][0] = static_cast<std::int16_t>(new_ptr[0][0] ^ 1);
    EXPECT_FALSE(shift_between(from, new_ptr)) << world_size_name(c.size);
  }
}

TEST_F(WorldPlanes, SpaceshipsComeRoundWithTheirShiftInWorldsOfOtherSizes) {
  struct Case {
    world_size size;
    std::vector<std::pair<int, int>> cells;
    std::uint64_t period;
    torus_shift shift;
  };
  const std::vector<std::pair<int, int>> glider = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
  const std::vector<std::pair<int, int>> lwss = {{1, 0}, {4, 0}, {0, 1}, {0, 2}, {4, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}};
  // Up to a shift a glider repeats after 4 generations; to stand on its first cells again in 24 x
  // 24 it would need 24 * 4 = 96.
  for (const Case& c : std::vector<Case>{{{24, 24}, glider, 4, {1, 1}},
                                          {{1000, 12}, lwss, 4, {-2, 0}},
                                          {{8, 8}, glider, 4, {1, 1}}}) {
    set_world_size(c.size);
    for (auto [x, y] : c.cells) set_cell(x + 2, y + 2, true);
    const repetition_search got = find_repetition(new_ptr, 1000, 4096, [](std::uint64_t) { return true; });
    ASSERT_EQ(got.how, repetition_search::end::found) << world_size_name(c.size);
    // A spaceship is in its cycle from the outset, so nothing comes before the repetition.
    EXPECT_EQ(got.found.start, 0u) << world_size_name(c.size);
    EXPECT_EQ(got.found.period, c.period) << world_size_name(c.size);
    EXPECT_EQ(got.found.shift, c.shift) << world_size_name(c.size);
  }
}

}  // namespace
}  // namespace lifebench
