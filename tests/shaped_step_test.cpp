// The step of the rules that are not Life-like against the rule itself,
// cell by cell: isotropic shapes, the hexagonal and von Neumann
// neighbourhoods, on the system's world and on others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cells/engine/lifelike_kernel.h"
#include "cells/engine/plane.h"
#include "cells/engine/rule.h"
#include "platform/random.h"

namespace lifebench {
namespace {

// A text that does not parse fails the test but still yields Life's rule, so the caller can go on
// without a missing value.
life_rule rule_of(const char *text) {
  std::string error;
  const std::optional<life_rule> rule = parse_rule(text, error);
  EXPECT_TRUE(rule) << text << ": " << error;
  return rule.value_or(kLifeRule);
}

// The neighbour mask of (c, r) in plane p, round the torus.
std::uint8_t mask_at(plane_ptr p, int c, int r) {
  // Adding the width or height before the remainder keeps the left and upper neighbours from going
  // negative: in a world 64 wide, column 0 looks at (0 - 1 + 64) % 64 = 63.
  const int w = world_columns(), h = world_rows();
  // Bits 0 to 7 run row by row from the upper left neighbour to the lower right, leaving out the
  // cell itself. next_live is handed this mask, so the order here has to be the one it reads.
  static constexpr int dx[8] = {-1, 0, 1, -1, 1, -1, 0, 1},
                       dy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
  std::uint8_t m = 0;
  for (int b = 0; b < 8; ++b)
    if (cell_at(p, (c + dx[b] + w) % w, (r + dy[b] + h) % h))
      m = static_cast<std::uint8_t>(m | (1u << b));
  return m;
}

class ShapedStep : public ::testing::Test {
protected:
  void TearDown() override { reset_planes(); }
};

TEST_F(ShapedStep, EveryCellFollowsTheRuleOnEveryWorld) {
  const char *rules[] = {"B3/S2-i34q",
                         "B37/S2-i34q",
                         "B2-a/S12",
                         "B2cek3i_S12cei",
                         "B3-ej6e/S234i",
                         "B2ak3nr4iy/S3-nr4ent5er",
                         "B2-a5/S1e2-a35678",
                         "B2/S34H",
                         "B2/S013V",
                         "B0124/S1356H",
                         "B1/S0V",
                         "B2aei3r4kn5jnr6k/S2ai3k4iknqr5r6ai",
                         "B08/S8"};
  // Besides the system's world these take in a tiny square, a world of just three rows, where the
  // wrap is always close, and widths that are multiples of 8, as the planes store eight cells to a
  // group.
  const world_size sizes[] = {
      kSystemWorld, {64, 40}, {8, 8}, {200, 3}, {136, 130}};
  // An instruction set this machine lacks is passed over, so the test still runs there with the
  // others.
  for (const step_isa isa : {step_isa::plain, step_isa::avx2}) {
    if (!isa_available(isa))
      continue;
    set_step_isa(isa);
    for (const world_size &size : sizes) {
      set_world_size(size);
      for (const char *text : rules) {
        const life_rule rule = rule_of(text);
        set_world_rule(rule);
        // The same seed before each fill, so a failure can be repeated with the same rule, size
        // and instruction set.
        lifebench::srand(77);
        randdata();
        step_plane(old_ptr, new_ptr);
        // Wrong cells are counted and told once per world, as one bad rule could otherwise print
        // thousands of failures. The expected cell comes from the old plane, which the step must
        // leave as it was.
        int wrong = 0;
        for (int r = 0; r < size.rows; ++r)
          for (int c = 0; c < size.columns; ++c)
            if (cell_at(new_ptr, c, r) !=
                next_live(rule, cell_at(old_ptr, c, r), mask_at(old_ptr, c, r)))
              ++wrong;
        EXPECT_EQ(wrong, 0) << text << " in " << size.columns << "x"
                            << size.rows << " by " << isa_name(isa);
        // A group's eight cells sit in the low byte of its element; a step must leave no stray
        // bits above them.
        for (int g = 0; g < size.columns / 8; ++g)
          for (int r = 0; r < size.rows; ++r)
            ASSERT_EQ(new_ptr[g][r] & ~0xff, 0) << text;
      }
    }
  }
  // The choice of instruction set is not tied to the fixture, so the widest one is put back for
  // whatever runs next.
  set_step_isa(widest_isa());
}

} // namespace
} // namespace lifebench
