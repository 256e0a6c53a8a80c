// The view moved by the user: fitted to the live cells, zoomed below one
// pixel a cell, zoomed about a pointer's pixel and panned by a drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/actions.h"
#include "app/viewing.h"
#include "cells/engine/plane.h"
#include "cells/plane_walk.h"
#include "cells/view/display.h"
#include "cells/view/live_extent.h"
#include "cells/view/view.h"
#include "platform/program_link.h"
#include "platform/screen.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

class ViewMovesTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::start_platform(); }
  void world(world_size size) { testing::start_world(size); }
};

// The shortest run round the edge: a table of sides.
TEST(LiveExtent, TheShortestRunRoundTheEdgeHoldsEveryTakenPlace) {
  struct Case {
    std::string side;  // '#' taken
    int first, count;
  } cases[] = {
      {"........", 0, 0},
      {"..#.....", 2, 1},
      {"..#..#..", 2, 4},
      {"#......#", 7, 2},    // round the edge
      {"##..#...", 0, 5},    // the gap after 4 is longer than the one at 2..3
      {"#.#.#.#.", 2, 7},    // gaps alike: the first found after place 0
      {"########", 0, 8},
  };
  for (const Case& c : cases) {
    std::vector<bool> taken;
    for (char ch : c.side) taken.push_back(ch == '#');
    const live_run run = taken_run(taken);
    EXPECT_EQ(run.count, c.count) << c.side;
    if (c.count > 0) {
      EXPECT_EQ(run.first, c.first) << c.side;
    }
  }
}

TEST_F(ViewMovesTest, FitChoosesTheClosestZoomThatShowsTheCellsAndCentresThem) {
  struct Case {
    world_size size;
    std::vector<std::pair<int, int>> cells;
    view_state want;
  } cases[] = {
      // A glider-sized patch far from the origin: 5 px a cell, centred.
      {{1024, 1024}, {{600, 700}, {602, 702}}, {528, 672, 5, 136, 60, 1}},
      // Round the corner of the torus: the run goes round both edges.
      {{1024, 1024}, {{1020, 1022}, {3, 2}}, {952, 995, 5, 136, 60, 1}},
      // 400 cells wide: 1 pixel a cell.
      {{1024, 1024}, {{100, 10}, {499, 20}}, {984, 890, 1, 679, 299, 1}},
      // 2000 x 900: 4 cells a pixel (2 would show 1358 x 598).
      {{4096, 4096}, {{0, 0}, {1999, 899}}, {3736, 3948, 1, 2716, 1196, 4}},
  };
  for (const Case& c : cases) {
    world(c.size);
    for (auto [x, y] : c.cells) set_cell(x, y, true);
    carry_out_action(Action::fit);
    EXPECT_EQ(view_next(), c.want) << c.size.columns << " " << c.cells[0].first;
    // Every live cell is in the view fitted.
    for (auto [x, y] : c.cells) {
      int u = 0, w = 0;
      EXPECT_TRUE(view_column_of(view_next(), x, &u) && view_row_of(view_next(), y, &w)) << x << "," << y;
    }
  }
}

TEST_F(ViewMovesTest, FitOnAnEmptyWorldShowsItWholeAndTheSystemsWorldStaysItsPicture) {
  world({4096, 4096});
  carry_out_action(Action::fit);
  EXPECT_EQ(view_next(), (view_state{0, 0, 1, 4096, 4096, 16}));
  EXPECT_EQ(view_status(), "world 4096x4096 - view 0,0 at 16 cells a px");
  world({136, 60});
  set_cell(70, 30, true);
  carry_out_action(Action::fit);
  EXPECT_EQ(view_next(), (view_state{}));
  EXPECT_FALSE(view_due());
}

TEST_F(ViewMovesTest, BelowOnePixelACellAPixelIsLitWhereAnyOfItsCellsLives) {
  world({4096, 4096});
  // One live cell in the square of pixel (3, 2) at 16 cells a pixel, one
  // in that of (125, 125) and one in the world's last, (255, 255).
  set_cell(16 * 3 + 15, 16 * 2 + 7, true);
  set_cell(2000, 2000, true);
  set_cell(4095, 4095, true);
  curX = curY = 1000;  // the cursor's ring away from them
  updpointer();
  for (int i = 0; i < 6; ++i) carry_out_action(Action::zoom_out);
  ASSERT_EQ(view_next(), (view_state{0, 0, 1, 4096, 4096, 16}));
  display();
  auto lit_pixels = [] {
    std::vector<std::pair<int, int>> lit;
    for (int y = 35; y < 35 + 256; ++y)
      for (int x = 16; x < 16 + 256; ++x)
        if (getpixel(x, y) == 1 && (std::abs(x - 16 - 1000 / 16) > 2 || std::abs(y - 35 - 1000 / 16) > 2))
          lit.emplace_back(x - 16, y - 35);
    return lit;
  };
  EXPECT_EQ(lit_pixels(), (std::vector<std::pair<int, int>>{{3, 2}, {125, 125}, {255, 255}}));
  // The rim hugs the 256 x 256 pixels.
  EXPECT_EQ(getpixel(17 + 256, 36 + 256), 1);
  EXPECT_EQ(getpixel(18 + 256, 36 + 256), 0);
  // The cell dies: its pixel goes dark at the next display.
  set_cell(16 * 3 + 15, 16 * 2 + 7, false);
  display();
  EXPECT_EQ(lit_pixels(), (std::vector<std::pair<int, int>>{{125, 125}, {255, 255}}));
  // A click on a pixel places the cursor on the first cell of its square.
  int c = 0, r = 0;
  ASSERT_TRUE(cell_at_pixel(16 + 10, 35 + 20, &c, &r));
  EXPECT_EQ(std::pair(c, r), std::pair(160, 320));
}

TEST_F(ViewMovesTest, ZoomingOutGoesBelowOnePixelACellOnlyWhileTheWorldIsNotSeenWhole) {
  world({2048, 512});
  for (int i = 0; i < 2; ++i) carry_out_action(Action::zoom_out);
  EXPECT_EQ(view_next().scale, 1);
  carry_out_action(Action::zoom_out);
  EXPECT_EQ(view_next().shrink, 2);
  EXPECT_EQ(view_next().columns, 1358);
  carry_out_action(Action::zoom_out);
  EXPECT_EQ(view_next().shrink, 4);  // 2048 x 512 seen whole
  EXPECT_EQ(view_next().columns, 2048);
  carry_out_action(Action::zoom_out);
  EXPECT_EQ(view_next().shrink, 4);  // no further
  carry_out_action(Action::zoom_in);
  EXPECT_EQ(view_next().shrink, 2);
}

TEST_F(ViewMovesTest, TheCellUnderThePointerStaysUnderItAsTheWheelZooms) {
  world({4096, 4096});
  // A pointer over cell (2000, 992) at each level in and out: the cell
  // under the same pixel afterwards is the one before, to within the
  // larger of the pixel squares (at and below 1 pixel a cell) and, across,
  // the four cells the origin is rounded by; across, where the world fits
  // (at 8 and 16 cells a pixel), it is the cell the pixel shows.
  carry_out_action(Action::fit);
  display();
  const int x = 16 + 2000 / 16, y = 35 + 1000 / 16;
  int c0 = 0, r0 = 0;
  ASSERT_TRUE(cell_at_pixel(x, y, &c0, &r0));
  ASSERT_EQ(std::pair(c0, r0), std::pair(2000, 992));
  for (int steps : {1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, -1}) {
    const int square_before = view_now().shrink;
    view_zoom_about(x, y, steps);
    display();
    int c = 0, r = 0;
    ASSERT_TRUE(cell_at_pixel(x, y, &c, &r));
    const int square = std::max(view_now().shrink, square_before);
    if (view_now().columns < world_columns()) {
      EXPECT_LE(std::abs(c - c0), 4 + square) << view_status();
    } else {
      EXPECT_EQ(c, (x - 16) * view_now().shrink) << view_status();
    }
    EXPECT_LE(std::abs(r - r0), square) << view_status();
    c0 = c;
    r0 = r;
  }
  EXPECT_EQ(view_now().shrink, 16);
  view_zoom_about(x, y, 1);
  EXPECT_EQ(view_next().shrink, 8);
  // In stops at 5 pixels a cell.
  view_zoom_about(x, y, 9);
  EXPECT_EQ(view_next().scale, 5);
  EXPECT_FALSE(zoom_about(x, y, 1));
}

TEST_F(ViewMovesTest, OnAGridLineTheWheelKeepsTheCellAClickThereChooses) {
  // At 5 pixels a cell the line left of (above) a cell's square is that
  // cell's: zooming out from there and back in about a pixel on such a line
  // keeps the row a click picks exactly, and the column to within the four
  // cells the origin is rounded by. Pixels inside a square, and the rim's
  // inner lines, alongside.
  struct pixel_case {
    int x, y;
    const char* where;
  };
  const pixel_case cases[] = {
      {15 + 5 * 60, 34 + 5 * 30, "on the lines left of and above cell (60, 30)"},
      {15 + 5 * 61, 36 + 5 * 12, "on the line left of a column, inside a row"},
      {18 + 5 * 40, 34 + 5 * 45, "inside a column, on the line above a row"},
      {17 + 5 * 70, 37 + 5 * 20, "inside a square"},
      {15, 34, "on the rim's inner corner"},
  };
  for (const pixel_case& p : cases) {
    world({1024, 1024});
    curX = 500;
    curY = 500;
    updpointer();
    display();
    ASSERT_EQ(view_now().scale, 5);
    int c0 = 0, r0 = 0;
    ASSERT_TRUE(cell_at_pixel(p.x, p.y, &c0, &r0)) << p.where;
    for (int steps : {-1, 1}) {
      view_zoom_about(p.x, p.y, steps);
      display();
      int c = 0, r = 0;
      ASSERT_TRUE(cell_at_pixel(p.x, p.y, &c, &r)) << p.where;
      EXPECT_EQ(r, r0) << p.where << ", zoomed " << steps << ": " << view_status();
      EXPECT_LE(std::abs(c - c0), 4) << p.where << ", zoomed " << steps << ": " << view_status();
    }
    EXPECT_EQ(view_now().scale, 5) << p.where;
  }
}

TEST_F(ViewMovesTest, ADragPansTheViewWithThePointerPartsOfACellCarryingOver) {
  world({1024, 1024});
  curX = 500;
  curY = 500;
  updpointer();
  display();
  const view_state before = view_now();
  // At 5 pixels a cell: 3 pixels twice is a cell; rows move at once,
  // columns by eight cells at a time.
  view_pan(0, 3);
  EXPECT_EQ(view_next().y, before.y);
  view_pan(0, 3);
  EXPECT_EQ(view_next().y, before.y - 1);
  view_pan(-35, 0);  // 7 cells: not yet a step
  EXPECT_EQ(view_next().x, before.x);
  view_pan(-5, 0);  // 8
  EXPECT_EQ(view_next().x, before.x + 8);
  view_pan(80, -50);
  EXPECT_EQ(view_next().x, before.x - 8);
  EXPECT_EQ(view_next().y, before.y + 8);
  // Along a side where the world fits, nothing moves.
  world({136, 2048});
  view_pan(-400, 0);
  EXPECT_EQ(view_next().x, 0);
  // Through the program's link, as the hosts call it.
  set_view_targets({view_zoom_about, view_pan});
  view_pan_by(0, -50);
  EXPECT_EQ(view_next().y, 10);
  reset_program_link();
  view_pan_by(0, -50);
  EXPECT_EQ(view_next().y, 10);
}

}  // namespace
}  // namespace lifebench
