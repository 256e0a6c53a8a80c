// The world on the screen: rim, cells, display, cursor and block outline,
// checked pixel by pixel on the framebuffer.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/plane_walk.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "support/picture_check.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

using pixels = std::set<std::pair<int, int>>;

// Every lit pixel of the screen.
pixels lit() {
  pixels p;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (getpixel(x, y)) p.emplace(x, y);
  return p;
}

// The one-pixel outline of the rectangle between two corners.
pixels outline(int x1, int y1, int x2, int y2) {
  pixels p;
  for (int x = x1; x <= x2; ++x) p.insert({{x, y1}, {x, y2}});
  for (int y = y1; y <= y2; ++y) p.insert({{x1, y}, {x2, y}});
  return p;
}

pixels unite(pixels a, const pixels& b) {
  a.insert(b.begin(), b.end());
  return a;
}

pixels cursor_at(int c, int r) {
  const int x = 17 + 5 * c, y = 36 + 5 * r;
  return {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
}

bool shown(int c, int r) { return getpixel(17 + 5 * c, 36 + 5 * r) == 1; }

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::start_platform();
  }
};

TEST_F(DisplayTest, RimIsTheOutlineFrom14_33To696_335) {
  rim();
  EXPECT_EQ(lit(), outline(14, 33, 696, 335));
}

TEST_F(DisplayTest, CellSquaresSitOnAFivePixelPitch) {
  const std::pair<int, int> cells[] = {{7, 8}, {8, 7}, {77, 33}, {0, 0}, {135, 59}};
  for (auto [c, r] : cells) {
    reset_screen();
    turnon(16 + 5 * c, 35 + 5 * r);
    EXPECT_EQ(lit(), outline(16 + 5 * c, 35 + 5 * r, 19 + 5 * c, 38 + 5 * r)) << c << "," << r;
  }
  EXPECT_EQ(lit(), outline(691, 330, 694, 333));
  turnoff(691, 330);
  EXPECT_TRUE(lit().empty());
}

// Checks that every cell's square shows its state in the next-generation
// plane, and that the gaps still hold `background`. Interiors belong to the
// cursor and are not looked at.
::testing::AssertionResult squares_show_world(int background) {
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const int x = 16 + 5 * c, y = 35 + 5 * r;
      const int want = cell_at(new_ptr, c, r) ? 1 : 0;
      for (int dy = -1; dy <= 3; ++dy)
        for (int dx = -1; dx <= 3; ++dx) {
          const bool on_square = dx >= 0 && dy >= 0 && (dx == 0 || dx == 3 || dy == 0 || dy == 3);
          if (dx >= 1 && dx <= 2 && dy >= 1 && dy <= 2) continue;
          const int expect = on_square ? want : background;
          if (getpixel(x + dx, y + dy) != expect)
            return ::testing::AssertionFailure() << "cell " << c << "," << r << " pixel " << x + dx << "," << y + dy;
        }
    }
  return ::testing::AssertionSuccess();
}

TEST_F(DisplayTest, DisplayAfterSeedingDrawsEveryCellOnOrOff) {
  setfillstyle(1, 15);
  bar(0, 0, 719, 347);  // everything lit: a dead cell goes dark only by turnoff
  lifebench::srand(17);
  randdata();
  plane next;
  std::memcpy(next, new_ptr, sizeof next);
  display();
  EXPECT_TRUE(squares_show_world(1));
  EXPECT_EQ(std::memcmp(old_ptr, next, sizeof next), 0);
  EXPECT_EQ(std::memcmp(new_ptr, next, sizeof next), 0);
}

TEST_F(DisplayTest, DisplayDrawsOnlyCellsThatDiffer) {
  std::mt19937 rng(8);
  for (int g = 0; g < kGroups; ++g)
    for (int r = 0; r < kRows; ++r) old_ptr[g][r] = new_ptr[g][r] = static_cast<std::int16_t>(rng() & 0xff);
  // (0, 1) live and shown, (7, 1) dead; then (0, 1) dies and (7, 1) is born.
  old_ptr[0][1] = new_ptr[0][1] = 0x01;
  turnon(16, 40);
  new_ptr[0][1] = static_cast<std::int16_t>(0x80);
  display();
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const int want = (c == 7 && r == 1) ? 1 : 0;  // unchanged live cells stay undrawn
      ASSERT_EQ(getpixel(16 + 5 * c, 35 + 5 * r), want) << c << "," << r;
    }
  EXPECT_EQ(getpixel(19, 43), 0);  // (0, 1) fully erased
  EXPECT_EQ(getpixel(54, 43), 1);  // (7, 1) fully drawn
}

TEST_F(DisplayTest, DisplayOfEqualPlanesDrawsNothingButServesTheCursor60Times) {
  lifebench::srand(5);
  randdata();
  display();
  const std::vector<std::uint8_t> before(framebuffer(), framebuffer() + kScreenBytes);
  reset_display();  // blink counter 0, cursor still at (0, 0)
  display();        // 60 updates: counter 60, hidden as before
  EXPECT_EQ(std::memcmp(framebuffer(), before.data(), kScreenBytes), 0);
  for (int i = 0; i < 3; ++i) {
    updpointer();  // 61, 62, 63
    EXPECT_FALSE(shown(0, 0));
  }
  updpointer();  // 0
  EXPECT_TRUE(shown(0, 0));
}

TEST_F(DisplayTest, DisplayDrawsWhatTheDumpWalkDraws) {
  std::mt19937 rng(77);
  for (int round = 0; round < 5; ++round) {
    plane a, b;
    for (int g = 0; g < kGroups; ++g)
      for (int r = 0; r < kRows; ++r) {
        a[g][r] = static_cast<std::int16_t>(rng() & 0xff);
        b[g][r] = static_cast<std::int16_t>(round % 2 ? (a[g][r] ^ (rng() & rng() & 0xff)) : rng() & 0xff);
      }
    testing::start_platform();
    std::memcpy(old_ptr, a, sizeof a);
    std::memcpy(new_ptr, b, sizeof b);
    start_dump();
    eachunit(dump);
    const std::vector<std::uint8_t> by_walk(framebuffer(), framebuffer() + kScreenBytes);
    testing::start_platform();
    std::memcpy(old_ptr, a, sizeof a);
    std::memcpy(new_ptr, b, sizeof b);
    display();
    EXPECT_EQ(std::memcmp(framebuffer(), by_walk.data(), kScreenBytes), 0) << "round " << round;
    EXPECT_EQ(std::memcmp(old_ptr, b, sizeof b), 0);
  }
}

// Bits 8..15 of a word hold no cells: a plane that differs from the other
// only there (which no writer makes) changes no pixel, and the display
// leaves the planes equal all the same.
TEST_F(DisplayTest, WordsThatDifferOnlyOutsideTheirCellsDrawNothing) {
  lifebench::srand(8);
  randdata();
  display();
  const std::vector<std::uint8_t> before(framebuffer(), framebuffer() + kScreenBytes);
  for (int g = 0; g < kGroups; ++g)
    for (int r = 0; r < kRows; ++r)
      if ((g + r) % 3 != 0) new_ptr[g][r] = static_cast<std::int16_t>(new_ptr[g][r] | 0x5a00);
  reset_display();
  display();
  EXPECT_EQ(std::memcmp(framebuffer(), before.data(), kScreenBytes), 0);  // the cursor as before, too
  EXPECT_EQ(std::memcmp(old_ptr, new_ptr, sizeof(plane)), 0);
}

// A world whose rows change in every amount, from no word to all 17 (row r
// in r % 18 words), over a screen of noise, with the cursor moved and a
// block showing: display() leaves the screen, the planes and the blink
// counter as the cell-by-cell walk does.
TEST_F(DisplayTest, DisplayOverAnyScreenDrawsWhatTheWalkDraws) {
  std::mt19937 rng(2323);
  struct Move {
    int from, to;  // the cursor's column before, and the one asked for
  };
  for (const Move move : {Move{0, 0}, Move{3, 7}, Move{134, 58}, Move{135, 59}}) {
    const int from = move.from, to = move.to;
    plane a, b;
    for (int g = 0; g < kGroups; ++g)
      for (int r = 0; r < kRows; ++r) {
        a[g][r] = static_cast<std::int16_t>(rng() & 0xff);
        const bool changes = (g + r) % 18 < r % 18;  // r % 18 of the 17 words
        b[g][r] = static_cast<std::int16_t>(changes ? a[g][r] ^ (1 + rng() % 255) : a[g][r]);
      }
    std::vector<std::uint8_t> noise(kScreenBytes);
    for (auto& byte : noise) byte = static_cast<std::uint8_t>(rng());
    auto set_up = [&] {
      testing::start_platform();
      for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
          putpixel(x, y, (noise[static_cast<std::size_t>(y) * kScreenStride + x / 8] >> (7 - x % 8)) & 1 ? 15 : 0);
      reset_display();
      curX = oldX = static_cast<std::int16_t>(from);
      curY = oldY = 20;
      blockon = 1;
      blockX = 10;
      blockY = 30;
      for (int i = 0; i < 20; ++i) updpointer();
      curX = static_cast<std::int16_t>(to);
      curY = static_cast<std::int16_t>(to % kRows);
      std::memcpy(old_ptr, a, sizeof a);
      std::memcpy(new_ptr, b, sizeof b);
    };
    set_up();
    start_dump();
    eachunit(dump);
    const std::vector<std::uint8_t> by_walk(framebuffer(), framebuffer() + kScreenBytes);
    updpointer();
    const bool walk_shown = shown(oldX, oldY);
    set_up();
    display();
    EXPECT_EQ(std::memcmp(framebuffer(), by_walk.data(), kScreenBytes), 0) << from << " to " << to;
    EXPECT_EQ(std::memcmp(old_ptr, b, sizeof b), 0);
    EXPECT_EQ(std::memcmp(new_ptr, b, sizeof b), 0);
    EXPECT_EQ(oldX, to);
    updpointer();  // the blink counter stands where the walk left it
    EXPECT_EQ(shown(oldX, oldY), walk_shown);
  }
}

// The cursor at every column (its two pixels straddle a byte at columns 6,
// 14, ...) and in the first and last rows, on a dark and on a lit screen:
// exactly its four pixels change.
TEST_F(DisplayTest, CursorIsDrawnAtEveryColumn) {
  auto with_cursor = [](std::vector<std::uint8_t> bits, int c, int r, bool lit) {
    for (const auto& [x, y] : cursor_at(c, r)) {
      std::uint8_t& byte = bits[static_cast<std::size_t>(y) * kScreenStride + static_cast<std::size_t>(x / 8)];
      const auto bit = static_cast<std::uint8_t>(0x80u >> (x % 8));
      byte = static_cast<std::uint8_t>(lit ? byte | bit : byte & ~bit);
    }
    return bits;
  };
  const std::vector<std::uint8_t> dark(kScreenBytes, 0), light(kScreenBytes, 0xff);
  setfillstyle(1, 15);
  for (int c = 0; c < kColumns; ++c)
    for (int r : {0, 31, 59}) {
      curX = oldX = static_cast<std::int16_t>(c);
      curY = oldY = static_cast<std::int16_t>(r);
      clearviewport();
      onptr();
      ASSERT_EQ(std::memcmp(framebuffer(), with_cursor(dark, c, r, true).data(), kScreenBytes), 0) << c << "," << r;
      bar(0, 0, 719, 347);
      offptr();
      ASSERT_EQ(std::memcmp(framebuffer(), with_cursor(light, c, r, false).data(), kScreenBytes), 0) << c << "," << r;
    }
}

TEST_F(DisplayTest, CursorFillsTheSquaresInterior) {
  updpointer();
  EXPECT_EQ(lit(), cursor_at(0, 0));
  EXPECT_EQ(lit(), (pixels{{17, 36}, {18, 36}, {17, 37}, {18, 37}}));
  curX = 135;
  curY = 59;
  updpointer();
  EXPECT_EQ(lit(), (pixels{{692, 331}, {693, 331}, {692, 332}, {693, 332}}));
}

TEST_F(DisplayTest, CursorWrapsRoundTheTorus) {
  struct Case {
    int x, y, dx, dy, want_x, want_y;
  };
  const Case cases[] = {
      {0, 10, -1, 0, 135, 10},  {5, 0, 0, -1, 5, 59},   {135, 10, 1, 0, 0, 10}, {5, 59, 0, 1, 5, 0},
      {134, 3, 3, 0, 1, 3},     {0, 0, -137, -61, 135, 59}, {70, 30, 272, 120, 70, 30},
  };
  for (const Case& k : cases) {
    testing::start_platform();
    curX = static_cast<std::int16_t>(k.x);
    curY = static_cast<std::int16_t>(k.y);
    updpointer();
    curX = static_cast<std::int16_t>(curX + k.dx);
    curY = static_cast<std::int16_t>(curY + k.dy);
    updpointer();
    EXPECT_EQ(oldX, k.want_x);
    EXPECT_EQ(oldY, k.want_y);
    EXPECT_EQ(curX, k.want_x);
    EXPECT_EQ(curY, k.want_y);
    EXPECT_EQ(lit(), cursor_at(k.want_x, k.want_y)) << k.x << "," << k.y << " by " << k.dx << "," << k.dy;
  }
}

TEST_F(DisplayTest, BlinkShows32UpdatesAndHides32) {
  std::vector<int> phase;
  for (int i = 1; i <= 64; ++i) {
    updpointer();
    phase.push_back(shown(0, 0));
  }
  std::vector<int> want;
  for (int i = 1; i <= 64; ++i) want.push_back(i <= 31 || i == 64);
  EXPECT_EQ(phase, want);
}

TEST_F(DisplayTest, MoveShowsTheCursorAtOnceAndKeepsTheBlinkCounter) {
  for (int i = 0; i < 40; ++i) updpointer();  // period 40: hidden
  ASSERT_FALSE(shown(0, 0));
  curX = 2;
  updpointer();
  EXPECT_EQ(lit(), cursor_at(2, 0));
  updpointer();  // period 41: hidden
  EXPECT_TRUE(lit().empty());
  for (int i = 0; i < 23; ++i) updpointer();  // period 0 after 64 blink updates
  EXPECT_EQ(lit(), cursor_at(2, 0));
}

// ---- block outline ------------------------------------------------------------

pixels rim_pixels() { return outline(14, 33, 696, 335); }

// Puts the cursor at (c, r) without a move pending.
void cursor_to(int c, int r) {
  curX = oldX = static_cast<std::int16_t>(c);
  curY = oldY = static_cast<std::int16_t>(r);
}

TEST_F(DisplayTest, AnchoredOutlineLiesOnTheGapLines) {
  struct Case {
    int anchor_x, anchor_y, cursor_x, cursor_y;
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 15, 34, 20, 39},            // a single cell
      {2, 3, 10, 8, 25, 49, 70, 79},           // anchor top left
      {10, 8, 2, 3, 25, 49, 70, 79},           // anchor bottom right
      {10, 3, 2, 8, 25, 49, 70, 79},           // anchor top right
      {2, 8, 10, 3, 25, 49, 70, 79},           // anchor bottom left
      {0, 0, 135, 59, 15, 34, 695, 334},       // the whole world, inside the rim
  };
  for (const Case& k : cases) {
    testing::start_platform();
    rim();
    blockon = 1;
    blockX = static_cast<std::int16_t>(k.anchor_x);
    blockY = static_cast<std::int16_t>(k.anchor_y);
    cursor_to(k.cursor_x, k.cursor_y);
    onblk();
    EXPECT_EQ(lit(), unite(rim_pixels(), outline(k.x1, k.y1, k.x2, k.y2)))
        << k.anchor_x << "," << k.anchor_y << " to " << k.cursor_x << "," << k.cursor_y;
    offblk();
    EXPECT_EQ(lit(), rim_pixels());
  }
}

TEST_F(DisplayTest, NoBlockNoOutline) {
  blockX = 5;
  blockY = 5;
  cursor_to(20, 20);
  onblk();
  EXPECT_TRUE(lit().empty());
  setfillstyle(1, 15);
  bar(0, 0, 719, 347);
  offblk();
  EXPECT_EQ(lit().size(), std::size_t{kScreenWidth} * kScreenHeight);
}

TEST_F(DisplayTest, OutlineNeverTouchesCellsOrCursor) {
  lifebench::srand(9);
  randdata();
  cursor_to(40, 20);
  display();
  onptr();
  const std::vector<std::uint8_t> world(framebuffer(), framebuffer() + kScreenBytes);
  const std::size_t world_lit = lit().size();
  blockon = 1;
  blockX = 30;
  blockY = 10;
  onblk();
  EXPECT_EQ(lit().size(), world_lit + outline(165, 84, 220, 139).size());
  offblk();
  EXPECT_EQ(std::memcmp(framebuffer(), world.data(), kScreenBytes), 0);
}

TEST_F(DisplayTest, OutlineFollowsTheCursor) {
  blockon = 1;
  blockX = 4;
  blockY = 4;
  cursor_to(4, 4);
  curX = 8;
  curY = 6;
  updpointer();
  EXPECT_EQ(lit(), unite(cursor_at(8, 6), outline(35, 54, 60, 69)));
  curX = 2;
  updpointer();
  EXPECT_EQ(lit(), unite(cursor_at(2, 6), outline(25, 54, 40, 69)));
}

// A stamp block hanging from the cursor: width w and height h.
void stamp_block(int w, int h) {
  blockon = 2;
  blockX = static_cast<std::int16_t>(1 - w);
  blockY = static_cast<std::int16_t>(1 - h);
}

TEST_F(DisplayTest, StampOutlineHangsFromTheCursor) {
  rim();
  cursor_to(10, 20);
  stamp_block(3, 2);  // cells 10..12, rows 20..21
  onblk();
  EXPECT_EQ(lit(), unite(rim_pixels(), outline(65, 134, 80, 144)));
}

TEST_F(DisplayTest, OutlineCrossingTheRimIsClippedAndSparesTheRim) {
  struct Case {
    const char* name;
    int cursor_x, cursor_y, w, h;
    pixels want;
  };
  pixels right_bottom;  // from (665, 309) to (715, 359): top and left sides, clipped
  for (int x = 665; x <= 695; ++x) right_bottom.insert({x, 309});
  for (int y = 309; y <= 334; ++y) right_bottom.insert({665, y});
  pixels right_only;  // cursor at column 133, 5 wide, 2 high: right side gone
  for (int x = 680; x <= 695; ++x) right_only.insert({{x, 84}, {x, 94}});
  for (int y = 84; y <= 94; ++y) right_only.insert({680, y});
  pixels far_left;  // 300 columns to the left of column 135, one row high
  for (int x = 15; x <= 695; ++x) far_left.insert({{x, 34}, {x, 39}});
  for (int y = 34; y <= 39; ++y) far_left.insert({695, y});
  pixels left_top;  // width 0 and height 0 at (0, 0): corner (-1, -1)
  for (int x = 15; x <= 20; ++x) left_top.insert({x, 39});
  for (int y = 34; y <= 39; ++y) left_top.insert({20, y});
  const Case cases[] = {
      {"past the right and bottom edges", 130, 55, 10, 10, right_bottom},
      {"past the right edge", 133, 10, 5, 2, right_only},
      {"left of and above the world", 0, 0, 0, 0, left_top},
      {"far to the left", 135, 0, -300, 1, far_left},
  };
  for (const Case& k : cases) {
    testing::start_platform();
    rim();
    cursor_to(k.cursor_x, k.cursor_y);
    stamp_block(k.w, k.h);
    onblk();
    EXPECT_EQ(lit(), unite(rim_pixels(), k.want)) << k.name;
    offblk();
    EXPECT_EQ(lit(), rim_pixels()) << k.name;
  }
}

TEST_F(DisplayTest, WorldSceneMatchesReference) {
  // A glider, a blinker across the left edge, the cursor and a block outline.
  cleardat();
  for (auto [c, r] : {std::pair{2, 1}, {3, 2}, {1, 3}, {2, 3}, {3, 3}, {135, 30}, {0, 30}, {1, 30}})
    set_cell(c, r, true);
  blockon = 1;
  blockX = 60;
  blockY = 40;
  curX = 70;
  curY = 45;
  display();
  onptr();
  EXPECT_TRUE(testing::matches_reference("world_scene"));
}

}  // namespace
}  // namespace lifebench
