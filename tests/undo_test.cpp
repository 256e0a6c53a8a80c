// Undo and redo (app/undo.h): changes one at a time, runs of generations
// back to where they started with their generation count, what a new
// change or run forgets, the depth kept, and the world put back by the edit
// rule so the next display draws it. Also the command runner that notes the
// menus' and hotkeys' changes (app/editing.h).
#include <gtest/gtest.h>

#include <string>

#include "app/editing.h"
#include "app/simulation.h"
#include "app/undo.h"
#include "cells/blocks.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "platform/screen.h"
#include "support/plane_view.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

using testing::world_rows;

std::string whole_world() { return world_rows(0, kColumns - 1, 0, kRows - 1); }

// One change: the cells of `cells` made live.
void change(std::initializer_list<std::pair<int, int>> cells) {
  note_change_start();
  for (auto [c, r] : cells) set_cell(c, r, true);
  note_change_end();
}

void run_generations(int n) {
  steps = -1;
  for (int i = 0; i < n; ++i) mystep();
}

class Undo : public testing::PlatformTest {
 protected:
  void SetUp() override {
    testing::PlatformTest::SetUp();
    start_undo_history();
  }
};

TEST_F(Undo, ChangesAreTakenBackAndGivenAgainOneAtATime) {
  const std::string empty = whole_world();
  change({{1, 1}});
  const std::string one = whole_world();
  change({{5, 5}, {6, 5}});
  const std::string two = whole_world();
  EXPECT_EQ(undo_levels(), 2u);
  ASSERT_TRUE(undo_change());
  EXPECT_EQ(whole_world(), one);
  ASSERT_TRUE(undo_change());
  EXPECT_EQ(whole_world(), empty);
  EXPECT_FALSE(undo_change());
  EXPECT_EQ(redo_levels(), 2u);
  ASSERT_TRUE(redo_change());
  EXPECT_EQ(whole_world(), one);
  ASSERT_TRUE(redo_change());
  EXPECT_EQ(whole_world(), two);
  EXPECT_FALSE(redo_change());
}

TEST_F(Undo, ANewChangeForgetsWhatCouldBeRedone) {
  change({{1, 1}});
  change({{2, 2}});
  ASSERT_TRUE(undo_change());
  change({{3, 3}});
  EXPECT_FALSE(redo_change());
  EXPECT_EQ(world_rows(1, 3, 1, 3), "*..\n...\n..*\n");
}

TEST_F(Undo, WhatChangesNothingIsNoChange) {
  change({});
  set_cell(4, 4, true);
  change({{4, 4}});  // live already
  EXPECT_EQ(undo_levels(), 0u);
}

TEST_F(Undo, ARunGoesBackToWhereItStartedWithItsGenerationCount) {
  change({{10, 10}, {11, 10}, {12, 10}});  // a blinker
  const std::string start = whole_world();
  run_generations(7);
  const std::string ran = whole_world();
  ASSERT_NE(ran, start);
  ASSERT_EQ(generations, 7u);
  ASSERT_TRUE(undo_change());
  EXPECT_EQ(whole_world(), start);
  EXPECT_EQ(generations, 0u);
  ASSERT_TRUE(redo_change());
  EXPECT_EQ(whole_world(), ran);
  EXPECT_EQ(generations, 7u);
  // A change after the run: the change first, then the run.
  change({{50, 50}});
  ASSERT_TRUE(undo_change());
  EXPECT_EQ(whole_world(), ran);
  EXPECT_EQ(generations, 7u);
  ASSERT_TRUE(undo_change());
  EXPECT_EQ(whole_world(), start);
  EXPECT_EQ(generations, 0u);
}

TEST_F(Undo, ARunAfterAnUndoForgetsWhatCouldBeRedone) {
  change({{10, 10}, {11, 10}, {12, 10}});
  change({{30, 30}});
  ASSERT_TRUE(undo_change());
  run_generations(1);
  EXPECT_FALSE(redo_change());
  ASSERT_TRUE(undo_change());  // the run
  EXPECT_EQ(world_rows(10, 12, 10, 10), "***\n");
}

TEST_F(Undo, AHundredAndFiftyLevelsComeBackAndTheOldestBeyondTheDepthIsForgotten) {
  // Change i makes cell (i mod 136, i / 136) live.
  for (int i = 0; i < 150; ++i) change({{i % kColumns, i / kColumns}});
  for (int i = 149; i >= 0; --i) {
    ASSERT_TRUE(undo_change()) << i;
    EXPECT_FALSE(cell_at(new_ptr, i % kColumns, i / kColumns)) << i;
    if (i > 0) {
      EXPECT_TRUE(cell_at(new_ptr, (i - 1) % kColumns, (i - 1) / kColumns)) << i;
    }
  }
  EXPECT_FALSE(undo_change());

  // One cell toggled again and again, more often than the depth.
  start_undo_history();
  for (std::size_t i = 0; i < kUndoLevels + 5; ++i) {
    note_change_start();
    set_cell(7, 7, !cell_at(new_ptr, 7, 7));
    note_change_end();
  }
  EXPECT_EQ(undo_levels(), kUndoLevels);
}

TEST_F(Undo, TheWorldTakenBackIsDrawnByTheNextDisplay) {
  display();
  change({{3, 4}});
  display();
  ASSERT_EQ(getpixel(16 + 15, 35 + 20), 1);
  ASSERT_TRUE(undo_change());
  display();
  EXPECT_EQ(getpixel(16 + 15, 35 + 20), 0);
  ASSERT_TRUE(redo_change());
  display();
  EXPECT_EQ(getpixel(16 + 15, 35 + 20), 1);
}

TEST_F(Undo, TheCommandRunnerNotesTheCommandsThatChangeTheWorld) {
  mark_block(2, 2, 4, 3);
  run_command_noting_change(m_pause, nullptr);
  EXPECT_EQ(undo_levels(), 0u);
  run_command_noting_change(m_fill, nullptr);
  EXPECT_EQ(undo_levels(), 1u);
  run_command_noting_change(m_reverse, nullptr);
  run_command_noting_change(m_celltoggle, nullptr);
  EXPECT_EQ(undo_levels(), 3u);
  ASSERT_TRUE(undo_change());
  ASSERT_TRUE(undo_change());
  EXPECT_EQ(world_rows(2, 4, 2, 3), "***\n***\n");
}

}  // namespace
}  // namespace lifebench
