// Worlds larger than the screen: the view that follows the cursor across
// the world's edges, zooming out and in, blocks and their outline round the
// edges, seeding the whole world, and a click in a moved view.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/simulation.h"
#include "app/actions.h"
#include "app/viewing.h"
#include "cells/blocks.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/plane_walk.h"
#include "cells/formats/rle.h"
#include "cells/view/view.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "support/picture_check.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::start_platform(); }
  void world(world_size size) { testing::start_world(size); }
};

// The cursor moved by (dx, dy) one cell at a time, each move served and
// displayed as the idle steps do.
void walk(int dx, int dy) {
  for (int i = 0; i < std::abs(dx) + std::abs(dy); ++i) {
    if (i < std::abs(dx)) curX = static_cast<std::int16_t>(curX + (dx > 0 ? 1 : -1));
    else curY = static_cast<std::int16_t>(curY + (dy > 0 ? 1 : -1));
    updpointer();
    display();
  }
}

// Whether the cursor, lit, shows at view cell (u, w) (5 pixels a cell), and
// nowhere else.
bool cursor_shown_at(int u, int w) {
  offptr();
  const std::vector<std::uint8_t> dark(framebuffer(), framebuffer() + kScreenBytes);
  onptr();
  int changed = 0;
  for (std::size_t i = 0; i < kScreenBytes; ++i) changed += std::popcount(static_cast<unsigned>(framebuffer()[i] ^ dark[i]));
  return changed == 4 && getpixel(17 + 5 * u, 36 + 5 * w) == 1 && getpixel(18 + 5 * u, 37 + 5 * w) == 1;
}

bool square_lit(int u, int w) {
  const int x = 16 + 5 * u, y = 35 + 5 * w;
  return getpixel(x, y) && getpixel(x + 3, y) && getpixel(x, y + 3) && getpixel(x + 3, y + 3);
}

TEST_F(ViewTest, TheViewFollowsTheCursorPastEachEdgeByHalfAView) {
  struct Case {
    const char* name;
    int dx, dy;
    view_state want;  // where the view stands after the walk
    int u, w;         // where the cursor is drawn in it
  };
  const Case cases[] = {
      {"right past column 135", 136, 0, {64, 0, 5, 136, 60}, 72, 0},
      {"left from column 0, round the edge", -1, 0, {952, 0, 5, 136, 60}, 71, 0},
      {"down past row 59", 0, 60, {0, 30, 5, 136, 60}, 0, 30},
      {"up from row 0, round the edge", 0, -1, {0, 481, 5, 136, 60}, 0, 30},
      {"right round the whole world", 1024, 0, {896, 0, 5, 136, 60}, 128, 0},
  };
  for (const Case& c : cases) {
    world({1024, 512});
    walk(c.dx, c.dy);
    EXPECT_EQ(view_now(), c.want) << c.name << ": at " << view_now().x << "," << view_now().y;
    EXPECT_FALSE(view_due()) << c.name;
    EXPECT_TRUE(cursor_shown_at(c.u, c.w)) << c.name;
  }
}

TEST_F(ViewTest, AMovedViewDrawsTheCellsItShowsRoundTheEdge) {
  world({1024, 512});
  for (auto [c, r] : {std::pair{1020, 5}, std::pair{3, 5}, std::pair{3, 511}, std::pair{500, 5}}) set_cell(c, r, true);
  display();
  walk(-1, 0);  // round the left edge: the view shows 952..1023, then 0..63
  ASSERT_EQ(view_now().x, 952);
  EXPECT_TRUE(square_lit(1020 - 952, 5));
  EXPECT_TRUE(square_lit(1024 - 952 + 3, 5));
  EXPECT_FALSE(square_lit(1024 - 952 + 4, 5));
  // Row 511 is not shown; nor is column 500.
  int lit = 0;
  for (int w = 0; w < 60; ++w)
    for (int u = 0; u < 136; ++u) lit += square_lit(u, w);
  EXPECT_EQ(lit, 2);
  // What the view shows of the planes is equal in both after the display.
  EXPECT_EQ(old_ptr[1020 / 8][5], new_ptr[1020 / 8][5]);
}

TEST_F(ViewTest, ZoomingOutAndInCentresTheCursor) {
  world({512, 256});
  set_cell(336, 182, true);  // the view's first cell once zoomed out
  set_cell(0, 0, true);      // the cursor's
  display();
  carry_out_action(Action::zoom_out);
  EXPECT_TRUE(view_due());
  EXPECT_EQ(view_status(), "world 512x256 - view 336,182 at 2 px a cell");
  display();
  EXPECT_EQ(view_now(), (view_state{336, 182, 2, 339, 149}));
  // A live cell lights its 2 x 2 block; the rim hugs the view.
  for (auto [x, y] : {std::pair{16, 35}, std::pair{17, 35}, std::pair{16, 36}, std::pair{17, 36}})
    EXPECT_EQ(getpixel(x, y), 1) << x << "," << y;
  EXPECT_EQ(getpixel(18, 35), 0);
  EXPECT_EQ(getpixel(14, 33), 1);
  EXPECT_EQ(getpixel(695, 334), 1);
  EXPECT_EQ(getpixel(696, 335), 0);
  // The cursor's cell (0, 0) stands at view cell (176, 74), lit, with its
  // ring round it.
  const int x = 16 + 2 * 176, y = 35 + 2 * 74;
  EXPECT_EQ(getpixel(x, y), 1);
  EXPECT_EQ(getpixel(x + 1, y + 1), 1);

  // At 1 pixel a cell the whole world fits: it is shown from (0, 0).
  carry_out_action(Action::zoom_out);
  display();
  EXPECT_EQ(view_now(), (view_state{0, 0, 1, 512, 256}));
  EXPECT_EQ(getpixel(16 + 336, 35 + 182), 1);  // one pixel a cell
  EXPECT_EQ(getpixel(16 + 337, 35 + 182), 0);
  EXPECT_EQ(getpixel(16 + 512 + 1, 35 + 256 + 1), 1);  // the rim's corner
  carry_out_action(Action::zoom_out);  // no further
  EXPECT_FALSE(view_due());

  carry_out_action(Action::zoom_in);
  carry_out_action(Action::zoom_in);
  display();
  EXPECT_EQ(view_now(), (view_state{440, 226, 5, 136, 60}));
  EXPECT_TRUE(square_lit(72, 30));  // (0, 0), round both edges
  EXPECT_EQ(getpixel(696, 335), 1);  // the system's rim again
  EXPECT_EQ(view_status(), "world 512x256 - view 440,226 at 5 px a cell");
}

TEST_F(ViewTest, TheSystemsWorldZoomedOutShowsItsCellsSmallAndBack) {
  cleardat();
  set_cell(135, 59, true);
  display();
  EXPECT_EQ(view_status(), "");
  carry_out_action(Action::zoom_out);
  display();
  EXPECT_EQ(view_now(), (view_state{0, 0, 2, 136, 60}));
  EXPECT_EQ(getpixel(16 + 270, 35 + 118), 1);
  EXPECT_EQ(getpixel(17 + 272, 36 + 120), 1);  // the rim
  EXPECT_EQ(getpixel(696, 335), 0);
  carry_out_action(Action::zoom_in);
  display();
  EXPECT_TRUE(square_lit(135, 59));
  EXPECT_EQ(getpixel(696, 335), 1);
  EXPECT_EQ(getpixel(17 + 272, 36 + 120), 0);
}

// The live cells of row r from column c0 on, as '*' and '.'.
std::string row_of(int r, int c0, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += cell_at(new_ptr, (c0 + i) % world_columns(), r) ? '*' : '.';
  return s;
}

TEST_F(ViewTest, ABlockStretchedAcrossTheEdgeSpansTheEdge) {
  world({256, 128});
  curX = 250;
  curY = 10;
  updpointer();
  m_beginblk(nullptr);
  walk(10, 1);  // right across the edge to column 4, a row down
  m_fill(nullptr);
  EXPECT_EQ(row_of(10, 248, 16), "..***********...");
  EXPECT_EQ(row_of(11, 248, 16), "..***********...");
  EXPECT_EQ(population(new_ptr), 22);
  // Back the other way the block shrinks again, as the cursor goes.
  m_empty(nullptr);
  walk(-8, 0);  // to column 252
  m_fill(nullptr);
  EXPECT_EQ(row_of(10, 248, 16), "..***...........");
  EXPECT_EQ(population(new_ptr), 6);
}

TEST_F(ViewTest, AStampBlockAtTheCornerWrapsRoundBothEdges) {
  world({128, 48});
  curX = 125;
  curY = 46;
  updpointer();
  blockon = 2;  // a 5 x 3 stamp hanging from the cursor
  blockX = 1 - 5;
  blockY = 1 - 3;
  m_fill(nullptr);
  for (int r : {46, 47, 0}) EXPECT_EQ(row_of(r, 124, 8), ".*****..") << r;
  EXPECT_EQ(population(new_ptr), 15);
  // Its outline in pieces: the left side at column 125 over rows 46..47 and
  // 0, the right side at column 1; the top line at row 46 over columns
  // 125..127 and 0..1, the bottom line below row 0.
  display();
  onblk();
  EXPECT_EQ(getpixel(15 + 5 * 125, 34 + 5 * 47), 1);
  EXPECT_EQ(getpixel(15 + 5 * 125, 36), 1);
  EXPECT_EQ(getpixel(20 + 5 * 1, 36), 1);
  EXPECT_EQ(getpixel(20 + 5 * 1, 34 + 5 * 47), 1);
  EXPECT_EQ(getpixel(17 + 5 * 126, 34 + 5 * 46), 1);
  EXPECT_EQ(getpixel(17 + 5 * 0, 34 + 5 * 46), 1);
  EXPECT_EQ(getpixel(17 + 5 * 0, 39 + 5 * 0), 1);
  EXPECT_EQ(getpixel(17 + 5 * 126, 39 + 5 * 0), 1);
  EXPECT_EQ(getpixel(17 + 5 * 60, 34 + 5 * 46), 0);  // not across the middle
  EXPECT_EQ(getpixel(15 + 5 * 60, 36), 0);
}

TEST_F(ViewTest, AWholeWorldBlockOfAWorldLargerThanTheScreen) {
  world({1024, 1024});
  blockon = 1;
  blockX = blockY = 0;
  curX = 1023;
  curY = 1023;
  updpointer();
  display();
  m_fill(nullptr);
  EXPECT_EQ(population(new_ptr), 1024 * 1024);
  m_reverse(nullptr);
  EXPECT_EQ(population(new_ptr), 0);
}

TEST_F(ViewTest, SeedFillsTheWholeWorldAndTheDisplayDrawsTheView) {
  world({1024, 1024});
  set_fixed_clock(1234);
  m_seed(nullptr);
  for (int g = 0; g < world_groups(); ++g)
    for (int r = 0; r < world_rows(); ++r) ASSERT_EQ((old_ptr[g][r] ^ new_ptr[g][r]) & 0xff, 0xff) << g << "," << r;
  const int live = population(new_ptr);
  EXPECT_GT(live, 1024 * 1024 / 2 - 4000);
  EXPECT_LT(live, 1024 * 1024 / 2 + 4000);
  display();
  for (int w = 0; w < 60; ++w)
    for (int u = 0; u < 136; ++u) ASSERT_EQ(square_lit(u, w), cell_at(new_ptr, u, w)) << u << "," << w;
}

TEST_F(ViewTest, AClickPlacesTheCursorOnTheWorldCellTheMovedViewShows) {
  world({1024, 512});
  walk(-1, -1);  // the view round both edges: from (952, 481)
  ASSERT_EQ(view_now(), (view_state{952, 481, 5, 136, 60}));
  place_cursor_at(16 + 5 * 100, 35 + 5 * 50);  // view cell (100, 50): world (28, 19)
  updpointer();
  EXPECT_EQ(oldX, 28);
  EXPECT_EQ(oldY, 19);
  EXPECT_FALSE(view_due());
}

// The Gosper gun at (c, r), run `generations` on: its gliders fly off to
// the lower right.
void gun_run(int c, int r, int generations) {
  std::string error;
  const std::optional<pattern> gun = decode_rle(
      "x = 36, y = 9\n24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4b\n"
      "obo$10bo5bo7bo$11bo3bo$12b2o!",
      error);
  ASSERT_TRUE(gun) << error;
  for (const cell_run& run : gun->live)
    for (int i = 0; i < run.length; ++i) set_cell(c + run.col + i, r + run.row, true);
  for (int g = 0; g < generations; ++g) {
    std::swap(old_ptr, new_ptr);
    generation();
  }
}

TEST_F(ViewTest, ZoomedOutScenesMatchTheirReferences) {
  // A gun's stream of gliders with a block round the gun, the cursor (its
  // ring) at the block's lower right corner, at 2 and at 1 pixel a cell.
  world({1024, 512});
  gun_run(40, 30, 1200);
  curX = 38;
  curY = 28;
  updpointer();
  m_beginblk(nullptr);
  walk(39, 12);
  carry_out_action(Action::zoom_out);
  display();
  onptr();
  EXPECT_TRUE(testing::matches_reference("world_zoomed_2"));
  carry_out_action(Action::zoom_out);
  display();
  onptr();
  EXPECT_TRUE(testing::matches_reference("world_zoomed_1"));
  // Taking the outline and the cursor away leaves every pixel inside the
  // rim showing its cell, and the lines beside the rim dark.
  offptr();
  offblk();
  const view_state& v = view_now();
  for (int w = -1; w <= v.rows; ++w)
    for (int u = -1; u <= v.columns; ++u) {
      const bool inside = u >= 0 && w >= 0 && u < v.columns && w < v.rows;
      const int want = inside && cell_at(new_ptr, world_column_at(v, u), world_row_at(v, w)) ? 1 : 0;
      ASSERT_EQ(getpixel(16 + u, 35 + w), want) << u << "," << w;
    }
}

}  // namespace
}  // namespace lifebench
