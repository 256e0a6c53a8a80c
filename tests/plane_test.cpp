// The planes, the generation step (cell by cell and bit-parallel), the
// per-cell walk, clearing and seeding.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "platform/random.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/plane_walk.h"
#include "platform/screen.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

class PlaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::start_platform();
  }
};

// Sets cell (c, r) live in the current-generation plane, the one the
// generation step reads.
void live(int c, int r) { old_ptr[c / 8][r] = static_cast<std::int16_t>(old_ptr[c / 8][r] | (1 << (c % 8))); }

void fill_random(plane_ptr p, std::mt19937& rng, int percent) {
  std::uniform_int_distribution<int> d(0, 99);
  for (int g = 0; g < kGroups; ++g)
    for (int r = 0; r < kRows; ++r) {
      int w = 0;
      for (int b = 0; b < 8; ++b)
        if (d(rng) < percent) w |= 1 << b;
      p[g][r] = static_cast<std::int16_t>(w);
    }
}

// The neighbourhood pattern of (c, r) read straight off the current plane.
std::int16_t pattern_of(int c, int r) {
  auto at = [](int cc, int rr) {
    return cell_at(old_ptr, (cc + kColumns) % kColumns, (rr + kRows) % kRows) ? 1 : 0;
  };
  int p = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) p |= at(c + dx, r + dy) << ((1 - dy) * 3 + (dx + 1));
  return static_cast<std::int16_t>(p);
}

std::vector<std::int16_t> seen;  // patterns handed to record_rule
std::int16_t record_rule(std::int16_t dat) {
  seen.push_back(dat);
  return 0;
}

TEST_F(PlaneTest, NeighborHandsTheRuleEachCellsPatternInWalkOrder) {
  std::mt19937 rng(11);
  for (int percent : {0, 10, 50, 90, 100}) {
    fill_random(old_ptr, rng, percent);
    seen.clear();
    neighbor(record_rule);
    ASSERT_EQ(seen.size(), 8160u);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        ASSERT_EQ(seen[r * kColumns + c], pattern_of(c, r)) << "cell " << c << "," << r << " at " << percent << "%";
  }
}

TEST_F(PlaneTest, PatternExamples) {
  live(40, 20);  // a live cell whose only live neighbour is the one above
  live(40, 19);
  live(98, 31);  // a dead cell (99, 31) with live neighbours left, right, below
  live(100, 31);
  live(99, 32);
  seen.clear();
  neighbor(record_rule);
  EXPECT_EQ(seen[20 * kColumns + 40], 0x90);
  EXPECT_EQ(seen[31 * kColumns + 99], 0x2a);
}

// A rule flipping exactly the cells whose pattern has its low bit set:
// neighbor leaves the current word with those bits flipped.
std::int16_t flip_if_below_left(std::int16_t dat) { return dat & 1; }

TEST_F(PlaneTest, NeighborFlipsTheCellsTheRuleNames) {
  std::mt19937 rng(5);
  fill_random(old_ptr, rng, 40);
  fill_random(new_ptr, rng, 40);  // whatever was there is overwritten
  neighbor(flip_if_below_left);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      ASSERT_EQ(cell_at(new_ptr, c, r), cell_at(old_ptr, c, r) != ((pattern_of(c, r) & 1) != 0)) << c << "," << r;
  for (int g = 0; g < kGroups; ++g)
    for (int r = 0; r < kRows; ++r) ASSERT_EQ(new_ptr[g][r] & 0xff00, 0);
}

TEST(ChangeTest, LifeRule) {
  const std::pair<int, int> cases[] = {
      {0x000, 0},  // empty stays empty
      {0x010, 1},  // lone live cell dies
      {0x090, 1},  // one neighbour: dies
      {0x0b0, 0},  // two neighbours: lives
      {0x1b0, 0},  // three: lives
      {0x1b1, 1},  // four: dies
      {0x1ff, 1},  // eight: dies
      {0x0a0, 0},  // dead, two neighbours
      {0x02a, 1},  // dead, three: born
      {0x144, 1},  // dead, three in the corners: born
      {0x02b, 0},  // dead, four
      {0x1ef, 0},  // dead, eight
  };
  for (auto [dat, want] : cases) EXPECT_EQ(change(static_cast<std::int16_t>(dat)), want) << std::hex << dat;
}

// The two steppers under test: the walk with the rule function, and the
// bit-parallel step.
using stepper = void (*)();
void walk_step() { neighbor(change); }

class StepperTest : public PlaneTest, public ::testing::WithParamInterface<stepper> {};

std::vector<std::pair<int, int>> live_cells() {
  std::vector<std::pair<int, int>> cells;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      if (cell_at(new_ptr, c, r)) cells.emplace_back(c, r);
  return cells;
}

using cells = std::vector<std::pair<int, int>>;

struct SeamCase {
  const char* name;
  cells before;
  cells after;  // sorted by row, then column
};

TEST_P(StepperTest, SeamsAndWordBoundaries) {
  const SeamCase cases[] = {
      {"empty world", {}, {}},
      {"blinker across the left and right edges", {{135, 0}, {0, 0}, {1, 0}}, {{0, 0}, {0, 1}, {0, 59}}},
      {"block on all four corners", {{0, 0}, {135, 0}, {0, 59}, {135, 59}}, {{0, 0}, {135, 0}, {0, 59}, {135, 59}}},
      {"blinker across words 0|1", {{6, 10}, {7, 10}, {8, 10}}, {{7, 9}, {7, 10}, {7, 11}}},
      {"blinker across words 0|1, other way", {{7, 10}, {8, 10}, {9, 10}}, {{8, 9}, {8, 10}, {8, 11}}},
      {"blinker across words 15|16", {{126, 40}, {127, 40}, {128, 40}}, {{127, 39}, {127, 40}, {127, 41}}},
      {"blinker across words 15|16, other way", {{127, 40}, {128, 40}, {129, 40}}, {{128, 39}, {128, 40}, {128, 41}}},
      {"vertical blinker across top and bottom", {{70, 59}, {70, 0}, {70, 1}}, {{69, 0}, {70, 0}, {71, 0}}},
  };
  for (const SeamCase& k : cases) {
    reset_planes();
    for (auto [c, r] : k.before) live(c, r);
    GetParam()();
    EXPECT_EQ(live_cells(), k.after) << k.name;
  }
}

INSTANTIATE_TEST_SUITE_P(BothSteppers, StepperTest, ::testing::Values(&walk_step, &generation),
                         [](const auto& info) { return info.index == 0 ? "neighbor" : "generation"; });

// Runs both steppers on the current plane and compares every word of the
// result; the current plane must come out unchanged.
::testing::AssertionResult steppers_agree() {
  plane before, by_walk;
  std::memcpy(before, old_ptr, sizeof before);
  std::memset(new_ptr, 0x55, sizeof(plane));
  neighbor(change);
  std::memcpy(by_walk, new_ptr, sizeof by_walk);
  std::memset(new_ptr, 0x33, sizeof(plane));
  generation();
  if (std::memcmp(before, old_ptr, sizeof before) != 0) return ::testing::AssertionFailure() << "current plane changed";
  for (int g = 0; g < kGroups; ++g)
    for (int r = 0; r < kRows; ++r)
      if (new_ptr[g][r] != by_walk[g][r])
        return ::testing::AssertionFailure() << "word [" << g << "][" << r << "]: " << new_ptr[g][r] << ", walk "
                                             << by_walk[g][r];
  return ::testing::AssertionSuccess();
}

TEST_F(PlaneTest, GenerationMatchesTheWalkOnRandomPlanes) {
  std::mt19937 rng(2024);
  for (int i = 0; i < 600; ++i) {
    fill_random(old_ptr, rng, i % 100);
    ASSERT_TRUE(steppers_agree()) << "plane " << i;
  }
}

TEST_F(PlaneTest, GenerationMatchesTheWalkOnTheSeams) {
  // Random content confined to the columns and rows that meet at a seam or a
  // word boundary, everything else dead.
  const std::vector<int> column_sets[] = {{134, 135, 0, 1}, {6, 7, 8, 9}, {62, 63, 64, 65}, {126, 127, 128, 129}};
  const std::vector<int> row_sets[] = {{58, 59, 0, 1}, {28, 29, 30, 31}};
  std::mt19937 rng(99);
  for (const auto& cols : column_sets)
    for (const auto& rows : row_sets)
      for (int i = 0; i < 200; ++i) {
        reset_planes();
        for (int c : cols)
          for (int r = 0; r < kRows; ++r)
            if (rng() % 2) live(c, r);
        for (int r : rows)
          for (int c = 0; c < kColumns; ++c)
            if (rng() % 2) live(c, r);
        ASSERT_TRUE(steppers_agree()) << "columns from " << cols[0] << ", rows from " << rows[0];
      }
}

TEST_F(PlaneTest, GenerationMatchesTheWalkOverManyGenerations) {
  std::mt19937 rng(7);
  fill_random(old_ptr, rng, 35);
  for (int i = 0; i < 300; ++i) {
    ASSERT_TRUE(steppers_agree()) << "generation " << i;
    std::swap(old_ptr, new_ptr);
  }
}

struct Visit {
  int old, now, cursor_x;
};
std::vector<Visit> visits;
void record_unit(std::int16_t old, std::int16_t now) { visits.push_back({old, now, oldX}); }

TEST_F(PlaneTest, EachunitPassesMaskedBitsAndCopiesThePlane) {
  new_ptr[1][0] = 1 << 5;  // (13, 0) live in both
  old_ptr[1][0] = 1 << 5;
  new_ptr[1][2] = 1;       // (8, 2) live only in the next generation
  old_ptr[16][59] = 1 << 7;  // (135, 59) live only in the current one
  plane expected;
  std::memcpy(expected, new_ptr, sizeof expected);
  visits.clear();
  eachunit(record_unit);
  ASSERT_EQ(visits.size(), 8160u);
  EXPECT_EQ(visits[13].old, 32);
  EXPECT_EQ(visits[13].now, 32);
  EXPECT_EQ(visits[2 * kColumns + 8].old, 0);
  EXPECT_EQ(visits[2 * kColumns + 8].now, 1);
  EXPECT_EQ(visits[8159].old, 128);
  EXPECT_EQ(visits[8159].now, 0);
  int nonzero = 0;
  for (const Visit& v : visits) nonzero += (v.old != 0) + (v.now != 0);
  EXPECT_EQ(nonzero, 4);
  EXPECT_EQ(std::memcmp(old_ptr, expected, sizeof expected), 0);
  EXPECT_EQ(std::memcmp(new_ptr, expected, sizeof expected), 0);
}

TEST_F(PlaneTest, EachunitServesTheCursorAfterEveryRow) {
  curX = 5;  // a move asked for: the first cursor update carries it out
  visits.clear();
  eachunit(record_unit);
  for (int c = 0; c < kColumns; ++c) ASSERT_EQ(visits[c].cursor_x, 0) << "row 0 runs before the first update";
  EXPECT_EQ(visits[kColumns].cursor_x, 5);
  // The 59 updates after the move advanced the blink from 0 to 59; the
  // fifth update from here wraps it to 0 and shows the cursor again.
  for (int i = 0; i < 4; ++i) {
    updpointer();
    EXPECT_EQ(getpixel(17 + 25, 36), 0) << "update " << i;
  }
  updpointer();
  EXPECT_EQ(getpixel(17 + 25, 36), 1);
}

TEST_F(PlaneTest, CleardatEmptiesPlanesAndScreenAndDropsTheBlock) {
  std::mt19937 rng(3);
  fill_random(data1, rng, 50);
  fill_random(data2, rng, 50);
  setcolor(15);
  rectangle(0, 0, 719, 347);
  blockon = 1;
  cleardat();
  EXPECT_EQ(blockon, 0);
  for (int g = 0; g < kGroups; ++g)
    for (int r = 0; r < kRows; ++r) {
      ASSERT_EQ(data1[g][r], 0);
      ASSERT_EQ(data2[g][r], 0);
    }
  EXPECT_EQ(getpixel(0, 0), 0);
  EXPECT_EQ(getpixel(14, 33), 1);
  EXPECT_EQ(getpixel(696, 335), 1);
}

TEST_F(PlaneTest, RanddataDrawsInGroupThenRowOrder) {
  std::srand(4321);
  std::vector<int> draws(1020);
  for (int& d : draws) d = std::rand() & 0xff;  // the C library's generator: the same sequence
  lifebench::srand(4321);
  randdata();
  for (int g = 0; g < kGroups; ++g)
    for (int r = 0; r < kRows; ++r) {
      ASSERT_EQ(old_ptr[g][r], draws[g * kRows + r]) << g << "," << r;
      ASSERT_EQ(new_ptr[g][r], draws[g * kRows + r] ^ 0xff) << g << "," << r;
    }
}

TEST_F(PlaneTest, SetCellFollowsTheEditRule) {
  struct Case {
    bool old_bit, new_bit, v;
    bool want_old, want_new;
  };
  const Case cases[] = {
      {false, false, true, false, true},   // changed: current holds the complement
      {true, false, true, false, true},    // current flipped to the complement
      {true, true, false, true, false},
      {false, true, false, true, false},
      {false, true, true, false, true},    // already v: left alone in both
      {true, false, false, true, false},
  };
  for (const Case& k : cases) {
    for (auto [c, r] : {std::pair{0, 0}, std::pair{135, 59}, std::pair{71, 30}}) {
      reset_planes();
      if (k.old_bit) live(c, r);
      if (k.new_bit) new_ptr[c / 8][r] = static_cast<std::int16_t>(1 << (c % 8));
      set_cell(c, r, k.v);
      EXPECT_EQ(cell_at(old_ptr, c, r), k.want_old) << c << "," << r;
      EXPECT_EQ(cell_at(new_ptr, c, r), k.want_new) << c << "," << r;
    }
  }
}

TEST(PopulationTest, CountsEveryLiveCellAndNothingElse) {
  std::mt19937 gen(5);
  for (int density : {0, 1, 50, 99, 100}) {
    reset_planes();
    int want = 0;
    for (int c = 0; c < kColumns; ++c)
      for (int r = 0; r < kRows; ++r)
        if (static_cast<int>(gen() % 100) < density) {
          new_ptr[c / 8][r] = static_cast<std::int16_t>(new_ptr[c / 8][r] | (1 << (c % 8)));
          ++want;
        }
    EXPECT_EQ(population(new_ptr), want) << density;
    EXPECT_EQ(population(old_ptr), 0);
  }
  reset_planes();
}

}  // namespace
}  // namespace lifebench
