// The dying cells of a Generations world on the screen: dotted squares
// beside the live cells' outlines, taken away as the cells die out.
#include <gtest/gtest.h>

#include <string>

#include "cells/engine/generations.h"
#include "cells/engine/plane.h"
#include "cells/plane_walk.h"
#include "cells/view/display.h"
#include "platform/screen.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

// The lit pixels of cell (c, r)'s 4 x 4 square, as a 16-bit mask (bit 4y + x).
unsigned square(int c, int r) {
  unsigned m = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if (getpixel(kCellLeft + kCellPitch * c + x, kCellTop + kCellPitch * r + y)) m |= 1u << (4 * y + x);
  return m;
}
constexpr unsigned kOutline = 0xf99f;  // the twelve pixels of the square's edge
constexpr unsigned kDotted = 0xa185;   // six of them: (0,0) (2,0) (3,1) (3,3) (1,3) (0,2)

// One generation as the running world makes it: the planes exchanged, the
// step, the display.
void advance() {
  temp_ptr = old_ptr;
  old_ptr = new_ptr;
  new_ptr = temp_ptr;
  temp_ptr = nullptr;
  generation();
  display();
}

// A cleared world under `rule` with a vertical line of three at column 20,
// rows 10 to 12, displayed.
void line_of_three(const char* rule) {
  std::string error;
  set_world_rule(*parse_rule(rule, error));
  cleardat();
  display();
  for (int r = 10; r < 13; ++r) set_cell(20, r, true);
  display();
}

class DyingCells : public ::testing::Test {
 protected:
  void SetUp() override { testing::start_platform(); }
  void TearDown() override { reset_planes(); }
};

TEST_F(DyingCells, ADyingCellIsADottedSquareUntilItIsDead) {
  // Nothing survives, three neighbours give birth, dying states 2 and 3:
  // the line's ends die, the middle dies, two are born.
  line_of_three("/3/4");
  EXPECT_EQ(square(20, 11), kOutline);
  advance();
  EXPECT_EQ(square(20, 10), kDotted);  // state 2
  EXPECT_EQ(square(20, 11), kDotted);
  EXPECT_EQ(square(19, 11), kOutline);  // born
  EXPECT_EQ(square(21, 11), kOutline);
  EXPECT_EQ(square(22, 11), 0u);
  advance();
  EXPECT_EQ(square(20, 10), kDotted);  // state 3
  advance();
  EXPECT_EQ(square(20, 10), 0u);  // dead
  EXPECT_EQ(cell_state(new_ptr, dying_of(new_ptr), 20, 10), 0);
}

TEST_F(DyingCells, ARuleWithoutDyingStatesTakesTheDotsAway) {
  line_of_three("/3/4");
  advance();
  ASSERT_EQ(square(20, 10), kDotted);
  set_world_rule(kLifeRule);
  display();
  EXPECT_EQ(square(20, 10), 0u);
  EXPECT_EQ(square(19, 11), kOutline);  // the live cells stay
}

TEST_F(DyingCells, TwoStateRulesDrawNoDots) {
  line_of_three("B3/S2-i34q");
  advance();
  for (int r = 9; r < 14; ++r)
    for (int c = 18; c < 23; ++c) {
      const unsigned s = square(c, r);
      EXPECT_TRUE(s == 0u || s == kOutline) << c << "," << r;
      EXPECT_EQ(s == kOutline, cell_at(new_ptr, c, r)) << c << "," << r;
    }
}

}  // namespace
}  // namespace lifebench
