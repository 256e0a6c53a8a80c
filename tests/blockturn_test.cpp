// Turning and flipping the marked block in place and the stamp hanging at
// the cursor (cells/blockturn.h): a table of block cases (non-square,
// beside the world's seams, refused where the turned block would leave the
// world), the cursor's corner, and a stamp turned before it is stamped,
// held in memory or read from a file larger than the world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cells/blocks.h"
#include "cells/blockturn.h"
#include "cells/view/display.h"
#include "cells/opening.h"
#include "cells/engine/plane.h"
#include "cells/stampfile.h"
#include "cells/stamphand.h"
#include "support/picture_check.h"
#include "support/plane_view.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;
using testing::world_rows;

void move_to(int c, int r) {
  curX = static_cast<std::int16_t>(c);
  curY = static_cast<std::int16_t>(r);
  updpointer();
}

// Live cells from rows of '.' and '*', the first row's first cell at (c, r).
void draw(int c, int r, const std::vector<std::string>& rows) {
  for (std::size_t j = 0; j < rows.size(); ++j)
    for (std::size_t i = 0; i < rows[j].size(); ++i)
      set_cell(c + static_cast<int>(i), r + static_cast<int>(j), rows[j][i] == '*');
}

std::string joined(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& r : rows) out += r + "\n";
  return out;
}

class BlockTurn : public testing::PlatformTest {};

TEST_F(BlockTurn, AMarkedBlockTurnsAboutItsCentreOrFlipsInPlace) {
  struct Case {
    const char* what;
    int left, top;                   // the block's top-left cell; its size is the pattern's
    std::vector<std::string> cells;  // the block's cells
    turn_step step;
    int c0, c1, r0, r1;              // the part of the world looked at afterwards
    std::vector<std::string> want;   // ... and what it holds
  } cases[] = {
      {"3 x 1 turned right stands in the middle column", 10, 5, {"**."}, turn_step::right, 9, 13, 3, 7,
       {".....", "..*..", "..*..", ".....", "....."}},
      {"3 x 1 turned left: its right end on top", 10, 5, {"**."}, turn_step::left, 9, 13, 3, 7,
       {".....", ".....", "..*..", "..*..", "....."}},
      {"4 x 2 turned right: 2 x 4, half the difference over", 20, 20, {"*...", "**.*"}, turn_step::right, 20, 23, 19,
       22, {".**.", ".*..", "....", ".*.."}},
      {"a flip at the right seam stays in place", 133, 0, {"**.", "*.."}, turn_step::left_right, 132, 135, 0, 1,
       {"..**", "...*"}},
      {"a flip at the bottom seam stays in place", 0, 58, {"*.", "**"}, turn_step::top_bottom, 0, 1, 57, 59,
       {"..", "**", "*."}},
  };
  for (const Case& c : cases) {
    SetUp();
    const int w = static_cast<int>(c.cells[0].size()), h = static_cast<int>(c.cells.size());
    draw(c.left, c.top, c.cells);
    mark_block(c.left, c.top, c.left + w - 1, c.top + h - 1);
    std::string error;
    EXPECT_EQ(turn_block(c.step, error), turn_result::cells) << c.what << ": " << error;
    EXPECT_EQ(world_rows(c.c0, c.c1, c.r0, c.r1), joined(c.want)) << c.what;
    EXPECT_EQ(blockon, 1) << c.what;
  }
}

TEST_F(BlockTurn, TurningBackPutsTheBlockAndItsCellsWhereTheyWere) {
  draw(40, 10, {"*..*.", "**..*"});
  mark_block(40, 10, 44, 11);
  const std::string before = world_rows(30, 60, 0, 30);
  std::string error;
  ASSERT_EQ(turn_block(turn_step::right, error), turn_result::cells);
  EXPECT_NE(world_rows(30, 60, 0, 30), before);
  ASSERT_EQ(turn_block(turn_step::left, error), turn_result::cells);
  EXPECT_EQ(world_rows(30, 60, 0, 30), before);
  const block_bounds b = block_rect();
  EXPECT_EQ(b.left, 40);
  EXPECT_EQ(b.right, 44);
  EXPECT_EQ(b.top, 10);
  EXPECT_EQ(b.bottom, 11);
}

TEST_F(BlockTurn, TheCursorKeepsItsCornerOfTheBlock) {
  // Fixed corner bottom-right, cursor top-left.
  mark_block(24, 21, 20, 20);
  std::string error;
  ASSERT_EQ(turn_block(turn_step::right, error), turn_result::cells);
  EXPECT_EQ(oldX, 21);  // the 5 x 2 block becomes 2 x 5 at columns 21..22, rows 19..23
  EXPECT_EQ(oldY, 19);
  EXPECT_EQ(blockX, 22);
  EXPECT_EQ(blockY, 23);
}

TEST_F(BlockTurn, ABlockWhoseTurnWouldLeaveTheWorldIsNotTurned) {
  struct Case {
    const char* what;
    int left, top, right, bottom;
  } cases[] = {
      {"4 x 1 on the top row, across the top seam", 132, 0, 135, 0},
      {"1 x 6 in the last column, across the right seam", 135, 20, 135, 25},
      {"the whole width: 60 rows cannot hold it", 0, 30, 135, 30},
  };
  for (const Case& c : cases) {
    SetUp();
    for (int r = c.top; r <= c.bottom; ++r)
      for (int col = c.left; col <= c.right; ++col) set_cell(col, r, (r + col) % 2 == 0);
    mark_block(c.left, c.top, c.right, c.bottom);
    const std::string before = world_rows(0, kColumns - 1, 0, kRows - 1);
    std::string error;
    EXPECT_EQ(turn_block(turn_step::right, error), turn_result::refused) << c.what;
    EXPECT_NE(error.find("would leave the world"), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(world_rows(0, kColumns - 1, 0, kRows - 1), before) << c.what;
    EXPECT_EQ(oldX, c.right) << c.what;
    EXPECT_EQ(blockX, c.left) << c.what;
    // A flip never moves the block: it is done.
    EXPECT_EQ(turn_block(turn_step::left_right, error), turn_result::cells) << c.what;
  }
}

TEST_F(BlockTurn, WithoutABlockNothingTurns) {
  draw(0, 0, {"**.", "*.*"});
  std::string error;
  EXPECT_EQ(turn_block(turn_step::right, error), turn_result::nothing);
  EXPECT_EQ(world_rows(0, 2, 0, 1), "**.\n*.*\n");
  EXPECT_EQ(blockon, 0);
}

TEST_F(BlockTurn, AHeldStampTurnsItsOutlineAndStampsTurned) {
  std::string error;
  const std::optional<stamp_source> stamp = read_bytes_to_open("x = 3, y = 2\n3o$o!\n", "test", error);
  ASSERT_TRUE(stamp) << error;
  open_stamp(*stamp);  // centred: at (66, 29)
  ASSERT_EQ(world_rows(66, 68, 29, 30), "***\n*..\n");
  std::string why;
  ASSERT_EQ(turn_block(turn_step::right, why), turn_result::stamp) << why;
  EXPECT_EQ(blockon, 2);
  EXPECT_EQ(blockX, 1 - 2);  // 2 columns by 3 rows now
  EXPECT_EQ(blockY, 1 - 3);
  EXPECT_EQ(world_rows(66, 68, 29, 30), "***\n*..\n") << "turning a stamp changes no cell";
  move_to(10, 10);
  enterblk();
  EXPECT_EQ(world_rows(10, 11, 10, 12), "**\n.*\n.*\n");
  ASSERT_EQ(turn_block(turn_step::top_bottom, why), turn_result::stamp);
  move_to(20, 10);
  enterblk();
  EXPECT_EQ(world_rows(20, 21, 10, 12), ".*\n.*\n**\n");
}

TEST_F(BlockTurn, AStampFileLargerThanTheWorldTurnedBringsItsFarSideIn) {
  const fs::path dir = testing::test_output_dir("blockturn-far-side");
  fs::create_directories(dir);
  const std::string name = (dir / "wide.rle").string();
  // 200 x 10: ten live cells at the right end of the top row, far beyond
  // the part of it that lands in the world as it lies.
  std::ofstream(name) << "#C wide\nx = 200, y = 10\n190b10o!\n";
  std::string error;
  const std::optional<stamp_source> stamp = read_stamp_file(name, error);
  ASSERT_TRUE(stamp) << error;
  choose_stamp(name, *stamp);
  enterblk();
  EXPECT_EQ(world_rows(0, kColumns - 1, 0, kRows - 1).find('*'), std::string::npos);
  ASSERT_EQ(turn_block(turn_step::left, error), turn_result::stamp) << error;
  EXPECT_EQ(blockX, 1 - 10);
  EXPECT_EQ(blockY, 1 - 200);
  enterblk();
  // Turned left, the row's right end is on top of the first column.
  EXPECT_EQ(world_rows(0, 1, 0, 11), "*.\n*.\n*.\n*.\n*.\n*.\n*.\n*.\n*.\n*.\n..\n..\n");
}

}  // namespace
}  // namespace lifebench
