// The world as pattern text: the whole world with its empty rows and
// columns, or the anchored block; the rule in the RLE header; and the
// program link that hands it to a host.
#include <gtest/gtest.h>

#include <string>

#include "app/lifebench.h"
#include "cells/blocks.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/formats/rle.h"
#include "cells/engine/rule.h"
#include "cells/worldtext.h"
#include "platform/program_link.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

class WorldTextTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::start_platform(); }
};

// Sets both coordinates before updpointer() runs, so the pointer is updated once, from the
// finished position.
void move_to(int c, int r) {
  curX = static_cast<std::int16_t>(c);
  curY = static_cast<std::int16_t>(r);
  updpointer();
}

TEST_F(WorldTextTest, TheWholeWorldKeepsItsSizeAndWhereEachCellIs) {
  // The four corners catch a pattern trimmed to its live cells; the neighbours at columns 70 and
  // 71 catch a shift in the middle.
  const int cells[][2] = {{0, 0}, {135, 0}, {70, 31}, {71, 31}, {0, 59}, {135, 59}};
  for (const auto& c : cells) set_cell(c[0], c[1], true);
  const pattern p = marked_or_world_pattern();
  EXPECT_EQ(p.width, kColumns);
  EXPECT_EQ(p.height, kRows);
  int live = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) live += live_at(p, c, r);
  // Six live cells in all, together with the check below that these six are live, proves that no
  // stray cell was added.
  EXPECT_EQ(live, 6);
  for (const auto& c : cells) EXPECT_TRUE(live_at(p, c[0], c[1])) << c[0] << "," << c[1];
}

TEST_F(WorldTextTest, AnEmptyWorldIsItsSizeAndNoCells) {
  EXPECT_EQ(marked_or_world_rle(), "x = 136, y = 60, rule = B3/S23\n!\n");
}

TEST_F(WorldTextTest, AnAnchoredBlockGivesItsOwnCellsOnly) {
  // A glider at (10, 20), and a cell outside the block.
  for (const auto& c : {std::pair{11, 20}, {12, 21}, {10, 22}, {11, 22}, {12, 22}, {40, 40}}) set_cell(c.first, c.second, true);
  // The anchor is the bottom right corner and the cursor then goes to the top left, so the block
  // is spanned backwards: columns 10 to 12 and rows 20 to 22, both ends included, give 3 by 3.
  move_to(12, 22);
  m_beginblk(nullptr);
  move_to(10, 20);
  ASSERT_EQ(blockon, 1);
  // Columns count from the block's left edge: the cell at (11, 20) is one dead cell, then a live
  // one, "bo". The cell at (40, 40) must leave no trace.
  EXPECT_EQ(marked_or_world_rle(), "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n");
}

TEST_F(WorldTextTest, AStampHangingAtTheCursorIsNoBlockOfTheWorld) {
  set_cell(5, 5, true);
  // Only the value 1, asserted in the test above, stands for an anchored block; with 2 the full
  // width must come back.
  blockon = 2;
  blockX = -2;
  blockY = -2;
  EXPECT_EQ(marked_or_world_pattern().width, kColumns);
}

TEST_F(WorldTextTest, TheHeaderNamesTheWorldsRuleAndReadsBackAsTheWorld) {
  std::string error;
  set_world_rule(*parse_rule("B36/S23", error));
  set_cell(3, 4, true);
  const std::string text = marked_or_world_rle();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  ASSERT_EQ(text.rfind("x = 136, y = 60, rule = B36/S23\n", 0), 0u) << text;
  const std::optional<pattern> back = decode_rle(text, error);
  ASSERT_TRUE(back) << error;
  // The cell set at column 3, row 4 comes back as {4, 3, 1}, row before column.
  EXPECT_EQ(*back, (pattern{kColumns, kRows, {{4, 3, 1}}, "B36/S23", {}}));
}

TEST_F(WorldTextTest, TheProgramHandsItToTheHostOnceStarted) {
  EXPECT_FALSE(pattern_text());
  start_program();
  set_cell(1, 1, true);
  EXPECT_EQ(pattern_text(), marked_or_world_rle());
  // After the reset the link must give nothing again, although the cell is still set.
  reset_program_link();
  EXPECT_FALSE(pattern_text());
}

}  // namespace
}  // namespace lifebench
