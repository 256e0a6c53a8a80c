// The block walk, fill, empty and reverse, and the Begin/Unbegin commands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/random.h"
#include "app/simulation.h"
#include "cells/blocks.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "platform/screen.h"
#include "support/plane_view.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

class BlocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::start_platform();
  }
};

// Moves the cursor to (c, r) the way the move commands and the next cursor
// update do.
void move_to(int c, int r) {
  curX = static_cast<std::int16_t>(c);
  curY = static_cast<std::int16_t>(r);
  updpointer();
}

// An anchored block from (ax, ay) to the cursor at (cx, cy).
void anchored(int ax, int ay, int cx, int cy) {
  move_to(ax, ay);
  m_beginblk(nullptr);
  move_to(cx, cy);
}

using testing::world_rows;

int live_count() {
  int n = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) n += cell_at(new_ptr, c, r);
  return n;
}

// No pixel lit but the cursor's four at (oldX, oldY), and the rim's.
::testing::AssertionResult nothing_lit_but_the_cursor(bool except_rim = false) {
  const int cx = 17 + 5 * oldX, cy = 36 + 5 * oldY;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool cursor = x >= cx && x <= cx + 1 && y >= cy && y <= cy + 1;
      const bool on_rim = (x == 14 || x == 696 || y == 33 || y == 335) && x >= 14 && x <= 696 && y >= 33 && y <= 335;
      if (getpixel(x, y) && !cursor && !(except_rim && on_rim))
        return ::testing::AssertionFailure() << "stray pixel " << x << "," << y;
    }
  return ::testing::AssertionSuccess();
}

TEST_F(BlocksTest, FillCoversTheRectangleWhicheverCornerIsAnchored) {
  struct Case {
    int ax, ay, cx, cy;
  };
  const Case cases[] = {{3, 2, 6, 4}, {6, 4, 3, 2}, {6, 2, 3, 4}, {3, 4, 6, 2}};
  const std::string want =
      "..........\n"
      "..........\n"
      "...****...\n"
      "...****...\n"
      "...****...\n"
      "..........\n";
  for (const Case& k : cases) {
    SetUp();
    anchored(k.ax, k.ay, k.cx, k.cy);
    m_fill(nullptr);
    EXPECT_EQ(world_rows(0, 9, 0, 5), want) << k.ax << "," << k.ay << " to " << k.cx << "," << k.cy;
    EXPECT_EQ(live_count(), 12);
    EXPECT_EQ(mod, 1);
  }
}

TEST_F(BlocksTest, BlockWithoutAMoveIsTheAnchorCellAndHasNoOutline) {
  move_to(20, 10);
  m_beginblk(nullptr);
  m_fill(nullptr);
  EXPECT_EQ(live_count(), 1);
  EXPECT_TRUE(cell_at(new_ptr, 20, 10));
  EXPECT_TRUE(nothing_lit_but_the_cursor());
}

// What the callbacks saw: present values, and -1 for each end of row.
std::vector<int> calls;
std::int16_t record_and_keep(std::int16_t it) {
  calls.push_back(it);
  return it;
}
std::int16_t record_and_fill(std::int16_t it) {
  calls.push_back(it);
  return 7;  // any non-zero answer means live
}
void record_lf() { calls.push_back(-1); }

TEST_F(BlocksTest, WalkVisitsRowsTopToBottomLeftToRight) {
  set_cell(5, 3, true);
  set_cell(7, 4, true);
  anchored(7, 4, 5, 3);  // cursor top left, anchor bottom right
  calls.clear();
  eachblk(record_and_keep, record_lf);
  EXPECT_EQ(calls, (std::vector<int>{1, 0, 0, -1, 0, 0, 1, -1}));
}

TEST_F(BlocksTest, WalkResetsFailflagAndDoesNothingWithoutABlock) {
  lifebench::srand(3);
  randdata();
  plane a, b;
  std::memcpy(a, old_ptr, sizeof a);
  std::memcpy(b, new_ptr, sizeof b);
  failflag = 1;
  calls.clear();
  eachblk(record_and_fill, record_lf);
  EXPECT_EQ(failflag, 0);
  EXPECT_TRUE(calls.empty());
  m_fill(nullptr);
  m_empty(nullptr);
  m_reverse(nullptr);
  EXPECT_EQ(std::memcmp(a, old_ptr, sizeof a), 0);
  EXPECT_EQ(std::memcmp(b, new_ptr, sizeof b), 0);
}

TEST_F(BlocksTest, EditsFollowTheEditRule) {
  // Columns 8..11 of row 0, current / next: 8 live / live, 9 live / dead,
  // 10 dead / live, 11 dead / dead. Filling changes 9 and 11 only.
  old_ptr[1][0] = 0b0011;
  new_ptr[1][0] = 0b0101;
  anchored(8, 0, 11, 0);
  eachblk(fillit, filllf);
  EXPECT_EQ(new_ptr[1][0], 0b1111);
  // 9's current bit flipped to the complement; 11's already was; 8 and 10
  // are left alone in both planes.
  EXPECT_EQ(old_ptr[1][0], 0b0001);
}

TEST_F(BlocksTest, FillingAFullBlockChangesNothingAndDrawsNothing) {
  anchored(10, 10, 20, 15);
  m_fill(nullptr);
  display();
  plane a, b;
  std::memcpy(a, old_ptr, sizeof a);
  std::memcpy(b, new_ptr, sizeof b);
  m_fill(nullptr);
  EXPECT_EQ(std::memcmp(a, old_ptr, sizeof a), 0);
  EXPECT_EQ(std::memcmp(b, new_ptr, sizeof b), 0);
}

TEST_F(BlocksTest, EmptyClearsOnlyTheBlock) {
  for (int g = 0; g < kGroups; ++g)
    for (int r = 0; r < kRows; ++r) old_ptr[g][r] = new_ptr[g][r] = 0xff;
  anchored(1, 1, 2, 2);
  m_empty(nullptr);
  EXPECT_EQ(world_rows(0, 3, 0, 3), "****\n*..*\n*..*\n****\n");
  EXPECT_EQ(live_count(), 8160 - 4);
  EXPECT_EQ(mod, 1);
}

TEST_F(BlocksTest, ReverseTwiceRestoresTheWorldAndRedrawsTheBlockEachTime) {
  lifebench::srand(21);
  randdata();
  display();
  plane before;
  std::memcpy(before, new_ptr, sizeof before);
  anchored(100, 20, 130, 50);
  m_reverse(nullptr);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const bool in = c >= 100 && c <= 130 && r >= 20 && r <= 50;
      const bool was = (before[c / 8][r] >> (c % 8)) & 1;
      ASSERT_EQ(cell_at(new_ptr, c, r), was != in) << c << "," << r;
      ASSERT_EQ(cell_at(old_ptr, c, r) != cell_at(new_ptr, c, r), in) << c << "," << r;
    }
  display();
  m_reverse(nullptr);
  EXPECT_EQ(std::memcmp(before, new_ptr, sizeof before), 0);
  for (int c = 100; c <= 130; ++c) ASSERT_NE(cell_at(old_ptr, c, 35), cell_at(new_ptr, c, 35));
}

TEST_F(BlocksTest, WideBlocksSpanTheirWords) {
  anchored(0, 5, 135, 5);
  m_fill(nullptr);
  for (int g = 0; g < kGroups; ++g) EXPECT_EQ(new_ptr[g][5], 0xff) << g;
  m_unblock(nullptr);
  anchored(7, 9, 8, 9);
  m_fill(nullptr);
  EXPECT_EQ(new_ptr[0][9], 0x80);
  EXPECT_EQ(new_ptr[1][9], 0x01);
}

TEST_F(BlocksTest, AnchorAtColumn130WithTheCursorWrappedSpansTheMiddle) {
  move_to(130, 5);
  m_beginblk(nullptr);
  for (int i = 0; i < 8; ++i) m_go_right(nullptr);  // 138: column 2
  updpointer();
  EXPECT_EQ(oldX, 2);
  const block_bounds b = block_rect();
  EXPECT_EQ(b.left, 2);
  EXPECT_EQ(b.right, 130);
  m_fill(nullptr);
  EXPECT_EQ(live_count(), 129);
  EXPECT_FALSE(cell_at(new_ptr, 0, 5));
  EXPECT_FALSE(cell_at(new_ptr, 1, 5));
  EXPECT_TRUE(cell_at(new_ptr, 2, 5));
  EXPECT_TRUE(cell_at(new_ptr, 130, 5));
  EXPECT_FALSE(cell_at(new_ptr, 131, 5));
  // The outline runs from column 2 to column 130.
  EXPECT_EQ(getpixel(25, 59), 1);
  EXPECT_EQ(getpixel(670, 59), 1);
  EXPECT_EQ(getpixel(675, 59), 0);
}

TEST_F(BlocksTest, BeginBlockIsAToggleAndAnchorsAtTheRequestedPosition) {
  rim();
  move_to(10, 10);
  m_beginblk(nullptr);
  EXPECT_EQ(blockon, 1);
  move_to(20, 15);  // the outline is drawn
  EXPECT_EQ(getpixel(65, 84), 1);
  m_beginblk(nullptr);  // dropped, outline erased
  EXPECT_EQ(blockon, 0);
  EXPECT_TRUE(nothing_lit_but_the_cursor(/*except_rim=*/true));
  // The corner is taken from the requested position, wrapped, even before
  // the cursor update has moved the cursor there.
  curX = -1;
  curY = 60;
  m_beginblk(nullptr);
  EXPECT_EQ(blockon, 1);
  EXPECT_EQ(blockX, 135);
  EXPECT_EQ(blockY, 0);
}

TEST_F(BlocksTest, UnbeginErasesTheOutline) {
  anchored(3, 3, 5, 5);
  EXPECT_EQ(getpixel(30, 49), 1);
  m_unblock(nullptr);
  EXPECT_EQ(blockon, 0);
  EXPECT_EQ(getpixel(30, 49), 0);
  m_unblock(nullptr);
  EXPECT_EQ(blockon, 0);
}

TEST_F(BlocksTest, CellsOutsideTheWorldAreVisitedButNeverTouched) {
  // A 4 x 3 stamp block at (134, 58) reaches columns 136 and 137 and row 60.
  lifebench::srand(77);
  randdata();
  display();
  plane a, b;
  std::memcpy(a, old_ptr, sizeof a);
  std::memcpy(b, new_ptr, sizeof b);
  move_to(134, 58);
  blockon = 2;
  blockX = 1 - 4;
  blockY = 1 - 3;
  calls.clear();
  eachblk(record_and_fill, record_lf);
  auto was = [&](int c, int r) { return (b[c / 8][r] >> (c % 8)) & 1; };
  const std::vector<int> want{was(134, 58), was(135, 58), 0, 0, -1,  // row 58
                              was(134, 59), was(135, 59), 0, 0, -1,  // row 59
                              0,            0,            0, 0, -1};  // row 60
  EXPECT_EQ(calls, want);
  // Exactly the four cells inside changed, and nothing else in either plane.
  for (int g = 0; g < kGroups; ++g)
    for (int r = 0; r < kRows; ++r) {
      const int mask = (g == 16 && (r == 58 || r == 59)) ? 0xc0 : 0;
      ASSERT_EQ(new_ptr[g][r] & ~mask, b[g][r] & ~mask) << g << "," << r;
      ASSERT_EQ(old_ptr[g][r] & ~mask, a[g][r] & ~mask) << g << "," << r;
      ASSERT_EQ(new_ptr[g][r] & mask, mask);
    }
}

TEST_F(BlocksTest, StampBlockReachingLeftAndUpOfTheWorld) {
  // Width and height 0 put the far corner at the cursor's column and row
  // minus one: at (0, 0) that is (-1, -1).
  move_to(0, 0);
  blockon = 2;
  blockX = 1;
  blockY = 1;
  calls.clear();
  eachblk(record_and_fill, record_lf);
  EXPECT_EQ(calls, (std::vector<int>{0, 0, -1, 0, 0, -1}));
  EXPECT_EQ(live_count(), 1);
  EXPECT_TRUE(cell_at(new_ptr, 0, 0));
}

}  // namespace
}  // namespace lifebench
