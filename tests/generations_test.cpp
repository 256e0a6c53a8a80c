// Generations rules: the dying states stepped beside the live plane against
// a cell-by-cell run of the rule, and multi-state RLE read and written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cells/engine/generations.h"
#include "cells/engine/plane.h"
#include "cells/engine/rule.h"
#include "cells/formats/rle.h"
#include "platform/random.h"

namespace lifebench {
namespace {

class Generations : public ::testing::Test {
 protected:
  void TearDown() override { reset_planes(); }
};

// One generation of a grid of states by the rule, cell by cell.
std::vector<int> step_states(const life_rule& rule, const std::vector<int>& s, int w, int h) {
  static constexpr int dx[8] = {-1, 0, 1, -1, 1, -1, 0, 1}, dy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
  std::vector<int> out(s.size());
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      std::uint8_t m = 0;
      for (int b = 0; b < 8; ++b)
        if (s[static_cast<std::size_t>((r + dy[b] + h) % h * w + (c + dx[b] + w) % w)] == 1)
          m = static_cast<std::uint8_t>(m | (1u << b));
      const int now = s[static_cast<std::size_t>(r * w + c)];
      int next = 0;
      if (now == 1) next = next_live(rule, true, m) ? 1 : (rule.states > 2 ? 2 : 0);
      else if (now == 0) next = next_live(rule, false, m) ? 1 : 0;
      else next = now + 1 < rule.states ? now + 1 : 0;
      out[static_cast<std::size_t>(r * w + c)] = next;
    }
  return out;
}

TEST_F(Generations, TheDyingStatesFollowTheRuleCellByCell) {
  const char* rules[] = {"345/2/4", "/2/3", "2/13/21", "B2/S345/C4H", "12/34/5V", "3/2a/4", "012478/36/18", "B3/S23/256"};
  const world_size sizes[] = {kSystemWorld, {48, 20}, {200, 130}};  // the last in tiles, some skipped
  for (const world_size& size : sizes) {
    set_world_size(size);
    for (const char* text : rules) {
      std::string error;
      const std::optional<life_rule> rule = parse_rule(text, error);
      ASSERT_TRUE(rule) << text << ": " << error;
      set_world_rule(*rule);
      lifebench::srand(5);
      randdata();
      std::memcpy(new_ptr, old_ptr, plane_bytes());
      std::vector<int> want(static_cast<std::size_t>(size.columns * size.rows));
      for (int r = 0; r < size.rows; ++r)
        for (int c = 0; c < size.columns; ++c) want[static_cast<std::size_t>(r * size.columns + c)] = cell_at(old_ptr, c, r);
      int wrong = 0;
      for (int gen = 0; gen < 30; ++gen) {
        std::swap(old_ptr, new_ptr);
        generation();
        want = step_states(*rule, want, size.columns, size.rows);
        for (int r = 0; r < size.rows; ++r)
          for (int c = 0; c < size.columns; ++c)
            if (cell_state(new_ptr, dying_of(new_ptr), c, r) != want[static_cast<std::size_t>(r * size.columns + c)]) ++wrong;
      }
      EXPECT_EQ(wrong, 0) << text << " in " << size.columns << "x" << size.rows;
    }
  }
}

TEST(MultiStateRle, ReadsAndWritesGollysStateLetters) {
  std::string error;
  const auto p = decode_rle("x = 6, y = 2, rule = 345/2/4\n.AB2C$pAyX!\n", error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(state_at(*p, 0, 0), 0);
  EXPECT_EQ(state_at(*p, 1, 0), 1);
  EXPECT_EQ(state_at(*p, 2, 0), 2);
  EXPECT_EQ(state_at(*p, 3, 0), 3);
  EXPECT_EQ(state_at(*p, 4, 0), 3);
  EXPECT_EQ(state_at(*p, 0, 1), 25);
  EXPECT_EQ(state_at(*p, 1, 1), 264);
  EXPECT_EQ(dying_cells(*p), 5);
  EXPECT_EQ(encode_rle(*p, "345/2/4", true), "x = 6, y = 2, rule = 345/2/4\n.AB2C$pAyX!\n");
  // Written two-state, every cell that is not dead is live; live_only keeps state 1.
  EXPECT_EQ(encode_rle(*p, "B3/S23"), "x = 6, y = 2, rule = B3/S23\nb4o$2o!\n");
  EXPECT_EQ(encode_rle(live_only(*p), "B3/S23"), "x = 6, y = 2, rule = B3/S23\nbo!\n");
  // A lower-case letter before no state letter is a live cell, as before.
  const auto q = decode_rle("x = 3, y = 1\npoq!", error);
  ASSERT_TRUE(q) << error;
  EXPECT_EQ(encode_rle(*q), "x = 3, y = 1, rule = B3/S23\n3o!\n");
  EXPECT_TRUE(q->states.empty());
}

}  // namespace
}  // namespace lifebench
