// The pointer as the program takes it (app/pointer.h), in the whole
// program on a scripted host: a stroke is one change, points off the world
// draw nothing and a stroke coming back starts afresh, nothing happens
// while a pad waits, and the marking button does nothing in the menus.
#include <gtest/gtest.h>

#include <string>

#include "app/undo.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "menu/openmenus.h"
#include "support/key_setup.h"
#include "support/plane_view.h"

namespace lifebench {
namespace {

using testing::world_rows;

std::string at_cell(int c, int r) { return std::to_string(17 + 5 * c) + "," + std::to_string(36 + 5 * r); }

TEST(Pointer, AStrokeIsOneChangeAndAClickNone) {
  testing::run_program("[P] wait:1 press:" + at_cell(5, 5) + " release:" + at_cell(5, 5) + " wait:1 press:" +
                       at_cell(5, 6) + " move:" + at_cell(8, 6) + " release:" + at_cell(8, 6) + " wait:1");
  EXPECT_EQ(world_rows(4, 9, 5, 6), "......\n.****.\n");
  EXPECT_EQ(undo_levels(), 1u);
  EXPECT_EQ(oldX, 5);  // the press placed the cursor
  EXPECT_EQ(oldY, 6);
}

TEST(Pointer, OffTheWorldNothingIsDrawnAndAStrokeComingBackStartsAfresh) {
  // Pressed at (10, 10), out over the rim, back in at (10, 20) and on.
  testing::run_program("[P] wait:1 press:" + at_cell(10, 10) + " move:5,100 move:" + at_cell(10, 20) + " move:" +
                       at_cell(12, 20) + " release:" + at_cell(12, 20) + " wait:1");
  EXPECT_EQ(world_rows(10, 12, 10, 10), "...\n");
  EXPECT_EQ(world_rows(9, 13, 19, 21), ".....\n.***.\n.....\n");
}

TEST(Pointer, NothingHappensWhileAPadWaits) {
  // Stamping with no stamp chosen shows a pad; the stroke under it draws
  // nothing, and the key after it dismisses the pad.
  testing::run_program("[P] [/] [B] [D] [S] wait:1 press:" + at_cell(20, 20) + " move:" + at_cell(25, 20) +
                       " release:" + at_cell(25, 20) + " [a] wait:1");
  EXPECT_EQ(world_rows(19, 26, 20, 20), "........\n");
  EXPECT_EQ(undo_levels(), 0u);
}

TEST(Pointer, TheMarkingButtonDoesNothingInTheMenus) {
  testing::run_program("[B] wait:1 mark-press:400,300 mark-move:" + at_cell(90, 50) + " mark-release:" +
                       at_cell(90, 50) + " wait:1");
  EXPECT_EQ(blockon, 0);
  EXPECT_EQ(open_menus(), 2u) << "the Block menu is still open over the bar";
}

}  // namespace
}  // namespace lifebench
