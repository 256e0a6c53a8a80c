// The idle step, the run states and the simulation commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "app/simulation.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

// The planes, cursor and run state are globals, so they are set up afresh for a test and reset
// after it. Tests that loop over cases call SetUp() again themselves to begin each case from the
// same state.
class SimulationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::start_platform();
  }
  void TearDown() override { reset_program_state(); }
};

// Cells lie 5 pixels apart from (16, 35), with a lit square of 4 by 4. This reads the square's top
// left corner, so cell (50, 9) is read at (266, 80); the cursor shows one pixel further in and
// does not disturb the answer.
bool square_lit(int c, int r) { return getpixel(16 + 5 * c, 35 + 5 * r) == 1; }

// A blinker standing across rows 9..11 at column 50, drawn.
void blinker() {
  for (int r = 9; r <= 11; ++r) set_cell(50, r, true);
  display();
}

// Two cells that are alive in one phase and one that is dead in it are enough to tell the
// blinker's two phases apart.
bool upright() { return cell_at(new_ptr, 50, 9) && cell_at(new_ptr, 50, 11) && !cell_at(new_ptr, 49, 10); }
bool lying() { return cell_at(new_ptr, 49, 10) && cell_at(new_ptr, 51, 10) && !cell_at(new_ptr, 50, 9); }

TEST_F(SimulationTest, RunningStepExchangesThePlanesAndDrawsTheGeneration) {
  blinker();
  // The step swaps the pointers and computes into the plane that was old, so each pointer must now
  // hold the other's address.
  plane_ptr was_old = old_ptr, was_new = new_ptr;
  mystep();
  EXPECT_EQ(old_ptr, was_new);
  EXPECT_EQ(new_ptr, was_old);
  EXPECT_EQ(temp_ptr, nullptr);
  // steps is -1 while the world runs, 1 when a single step has been asked for and 0 when paused.
  EXPECT_EQ(steps, -1);
  EXPECT_TRUE(lying());
  EXPECT_TRUE(square_lit(49, 10));
  EXPECT_FALSE(square_lit(50, 9));
  // display draws where the two planes differ and then leaves them equal, so nothing is left to
  // redraw.
  EXPECT_EQ(std::memcmp(old_ptr, new_ptr, sizeof(plane)), 0);
  mystep();
  EXPECT_TRUE(upright());
  EXPECT_TRUE(square_lit(50, 9));
  EXPECT_FALSE(square_lit(49, 10));
}

TEST_F(SimulationTest, StepComputesOneGenerationThenPauses) {
  for (bool from_running : {false, true}) {
    SetUp();
    blinker();
    if (!from_running) m_pause(nullptr);
    mystep();
    // The blinker starts upright: a running step has already turned it, a paused one has not.
    EXPECT_EQ(upright(), !from_running);
    m_step(nullptr);
    EXPECT_EQ(steps, 1);
    const bool before = upright();
    mystep();
    EXPECT_EQ(upright(), !before);
    EXPECT_EQ(steps, 0);
    // Five is odd on purpose: the blinker has period 2, so an even number of unwanted generations
    // would bring it back and go unnoticed.
    for (int i = 0; i < 5; ++i) mystep();
    EXPECT_EQ(upright(), !before) << "paused after the step";
    m_run(nullptr);
    EXPECT_EQ(steps, -1);
    mystep();
    EXPECT_EQ(upright(), before);
  }
}

TEST_F(SimulationTest, PausedStepDrawsEditsAndBlinksTheCursor) {
  m_pause(nullptr);
  // curX and curY are the position asked for; the cursor gets there at the next step.
  curX = 30;
  curY = 30;
  mystep();  // the cursor moves to (30, 30)
  m_celltoggle(nullptr);
  EXPECT_FALSE(square_lit(30, 30));
  mystep();
  EXPECT_TRUE(square_lit(30, 30));
  EXPECT_TRUE(cell_at(new_ptr, 30, 30));
  EXPECT_TRUE(cell_at(old_ptr, 30, 30));
  // A lone cell would die at once when running; paused, it stays, and the
  // cursor goes on blinking over it.
  bool seen_shown = false, seen_hidden = false;
  // Twelve passes are enough to meet both halves of the blink. The pixel read is (167, 186), the
  // cursor's own inside cell (30, 30).
  for (int i = 0; i < 12; ++i) {
    mystep();
    (getpixel(17 + 150, 36 + 150) ? seen_shown : seen_hidden) = true;
  }
  EXPECT_TRUE(seen_shown);
  EXPECT_TRUE(seen_hidden);
  EXPECT_TRUE(cell_at(new_ptr, 30, 30));
}

TEST_F(SimulationTest, ToggleActsAtTheDrawnCursorAndTwiceUndoes) {
  updpointer();
  // The move is pending until updpointer, and a toggle goes by where the cursor is drawn, so cell
  // (0, 0) changes and not (1, 0).
  m_go_right(nullptr);  // asked for (1, 0), still drawn at (0, 0)
  m_celltoggle(nullptr);
  EXPECT_TRUE(cell_at(new_ptr, 0, 0));
  EXPECT_FALSE(cell_at(new_ptr, 1, 0));
  EXPECT_EQ(mod, 0);
  // Toggling back before a display leaves the cell dead, but still marked
  // for redrawing: the next display draws it once more, dark.
  setcolor(15);
  rectangle(16, 35, 19, 38);  // the screen shows it lit, wrongly
  m_celltoggle(nullptr);
  EXPECT_FALSE(cell_at(new_ptr, 0, 0));
  // Old alive and new dead is the difference that makes the next display draw the cell dark.
  EXPECT_TRUE(cell_at(old_ptr, 0, 0));
  display();
  EXPECT_FALSE(square_lit(0, 0));
}

TEST_F(SimulationTest, MovesChangeOnlyTheRequestedPosition) {
  m_go_right(nullptr);
  m_go_right(nullptr);
  m_go_down(nullptr);
  m_go_left(nullptr);
  m_go_up(nullptr);
  m_go_up(nullptr);
  // Two right and one left give 1; one down and two up give -1. The request is kept unwrapped, and
  // updpointer brings -1 round to the last row, 59.
  EXPECT_EQ(curX, 1);
  EXPECT_EQ(curY, -1);
  EXPECT_EQ(oldX, 0);
  EXPECT_EQ(oldY, 0);
  updpointer();
  EXPECT_EQ(oldX, 1);
  EXPECT_EQ(oldY, 59);
}

// The world as text, one character a cell.
std::string world_text() {
  std::string s;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) s += cell_at(new_ptr, c, r) ? '*' : '.';
  return s;
}

TEST_F(SimulationTest, SeedClearsTheScreenAndSeedsFromTheClock) {
  setcolor(15);
  rectangle(0, 0, 5, 5);  // something above the rim, like the hint box
  blockon = 1;
  set_fixed_clock(1000);
  m_seed(nullptr);
  EXPECT_EQ(mod, 1);
  EXPECT_EQ(blockon, 0);
  EXPECT_EQ(getpixel(0, 0), 0);
  EXPECT_EQ(getpixel(14, 33), 1);
  EXPECT_FALSE(square_lit(0, 0)) << "cells wait for the next display";
  // Seeding the C library's generator with the clock's 1000 repeats the draw, so its first number
  // must give the first byte of the old plane.
  std::srand(1000);
  EXPECT_EQ(old_ptr[0][0], std::rand() & 0xff);
  // The new plane is the complement of the old, so all eight cells of every byte differ and the
  // next display draws the whole world.
  for (int g = 0; g < kGroups; ++g)
    for (int r = 0; r < kRows; ++r) ASSERT_EQ(old_ptr[g][r] ^ new_ptr[g][r], 0xff);
  const std::string first = world_text();
  m_seed(nullptr);
  EXPECT_EQ(world_text(), first) << "same clock, same world";
  set_fixed_clock(1001);
  m_seed(nullptr);
  EXPECT_NE(world_text(), first);
}

TEST_F(SimulationTest, SeedWhilePausedShowsTheWorldAndKeepsIt) {
  m_pause(nullptr);
  set_fixed_clock(42);
  m_seed(nullptr);
  const std::string seeded = world_text();
  // The first paused step draws the seeded world; the steps after it must not advance it.
  mystep();
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) ASSERT_EQ(square_lit(c, r), cell_at(new_ptr, c, r)) << c << "," << r;
  for (int i = 0; i < 3; ++i) mystep();
  EXPECT_EQ(world_text(), seeded);
  m_step(nullptr);
  mystep();
  EXPECT_NE(world_text(), seeded);
}

TEST_F(SimulationTest, StatusCountsGenerationsSinceSeedAndTheLiveCellsAsDrawnNext) {
  blinker();
  EXPECT_EQ(world_status_now().generation, 0u);
  EXPECT_EQ(world_status_now().population, 3);
  EXPECT_FALSE(world_status_now().paused);
  // An even number of steps, so the blinker stands upright again with its three cells.
  for (int i = 0; i < 4; ++i) mystep();
  EXPECT_EQ(world_status_now().generation, 4u);
  m_pause(nullptr);
  mystep();
  mystep();
  EXPECT_EQ(world_status_now().generation, 4u) << "a paused step computes no generation";
  EXPECT_TRUE(world_status_now().paused);
  // The population is counted from the plane about to be drawn, so the cell counts before it
  // shows.
  m_celltoggle(nullptr);  // (0, 0) comes alive at the next display
  EXPECT_EQ(world_status_now().population, 4);
  m_step(nullptr);
  // A step asked for but not yet taken counts as running; the pause returns once mystep has
  // computed it.
  EXPECT_FALSE(world_status_now().paused);
  mystep();
  EXPECT_EQ(world_status_now().generation, 5u);
  EXPECT_TRUE(world_status_now().paused);
  EXPECT_EQ(world_status_now().population, 3) << "the lone cell died";

  set_fixed_clock(7);
  m_seed(nullptr);
  EXPECT_EQ(world_status_now().generation, 0u);
  const std::string seeded = world_text();
  EXPECT_EQ(world_status_now().population, static_cast<int>(std::count(seeded.begin(), seeded.end(), '*')));
}

TEST_F(SimulationTest, AClickPlacesTheCursorOnTheCellAsAMoveDoes) {
  struct Click {
    int x, y;
    int c, r;  // -1: outside the world, nothing moves
  };
  // The expected cells follow (x - 15) / 5 and (y - 34) / 5, so a gap line belongs to the cell
  // right of or below it: x = 69 gives 10 and x = 70 gives 11. The last gap lines would give 136
  // and 60 and are held to 135 and 59.
  for (const Click& k : std::vector<Click>{{16, 35, 0, 0},
                                           {15, 34, 0, 0},     // the gap lines left of and above (0, 0)
                                           {19 + 50, 38 + 35, 10, 7},
                                           {20 + 50, 38 + 35, 11, 7},  // the gap line right of (10, 7)
                                           {694, 333, 135, 59},
                                           {695, 334, 135, 59},  // the last gap lines, inside the rim
                                           {14, 100, -1, -1},    // the rim
                                           {696, 100, -1, -1},
                                           {100, 33, -1, -1},
                                           {100, 10, -1, -1}}) {
    SetUp();
    // A known starting cell away from the corner, so that a click that moves nothing can be told
    // from one that goes to (0, 0).
    curX = 3;
    curY = 4;
    updpointer();
    place_cursor_at(k.x, k.y);
    updpointer();
    if (k.c < 0) {
      EXPECT_EQ(oldX, 3) << k.x << "," << k.y;
      EXPECT_EQ(oldY, 4) << k.x << "," << k.y;
      continue;
    }
    EXPECT_EQ(oldX, k.c) << k.x << "," << k.y;
    EXPECT_EQ(oldY, k.r) << k.x << "," << k.y;
    EXPECT_EQ(getpixel(17 + 5 * k.c, 36 + 5 * k.r), 1) << "shown at once";
    // The old cursor pixel is looked at just when the cursor has left that cell, as otherwise it
    // is rightly lit.
    if (k.c != 3 || k.r != 4) {
      EXPECT_EQ(getpixel(17 + 15, 36 + 20), 0) << "hidden where it was";
    }
  }
}

TEST(SimulationExitTest, ExitEndsTheProcessWithStatusZero) {
  // In this style the child process runs the test program anew up to the statement, so the
  // platform is started inside it and not in the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        testing::start_platform();
        m_exit(nullptr);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace lifebench
