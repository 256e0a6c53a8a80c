// Generations rules: the dying states stepped beside the live plane against
// a cell-by-cell run of the rule, and multi-state RLE read and written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cells/engine/generations.h"
#include "cells/engine/plane.h"
#include "cells/engine/worldcopy.h"
#include "cells/engine/rule.h"
#include "cells/formats/mcell.h"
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

TEST_F(Generations, AWorldCopyKeepsTheDyingStates) {
  std::string error;
  set_world_rule(*parse_rule("/2/4", error));  // Brian's Brain with two dying states
  lifebench::srand(9);
  randdata();
  for (int i = 0; i < 3; ++i) {
    std::swap(old_ptr, new_ptr);
    generation();
  }
  auto states = [] {
    std::vector<int> s;
    for (int r = 0; r < world_rows(); ++r)
      for (int c = 0; c < world_columns(); ++c) s.push_back(cell_state(new_ptr, dying_of(new_ptr), c, r));
    return s;
  };
  const std::vector<int> before = states();
  ASSERT_NE(std::count(before.begin(), before.end(), 3), 0);  // some cells in the last dying state
  const world_cells copy = world_now();
  EXPECT_FALSE(copy.dying.empty());
  std::swap(old_ptr, new_ptr);
  generation();
  ASSERT_NE(states(), before);
  put_world(copy);
  EXPECT_EQ(states(), before);
  EXPECT_EQ(world_now(), copy);
  // A copy of a world with nothing dying holds no dying runs, and putting
  // it back clears the dying states.
  set_world_rule(*parse_rule("/2/4", error));
  const world_cells plain = world_now();
  EXPECT_TRUE(plain.dying.empty());
  put_world(copy);
  put_world(plain);
  const std::vector<int> after = states();
  EXPECT_EQ(std::count_if(after.begin(), after.end(), [](int s) { return s >= 2; }), 0);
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

TEST(MCell, ReadsGamesRulesAndCellsOverManyLines) {
  std::string error;
  const char* text =
      "#MCell 4.20\n#GAME Generations\n#RULE 345/2/4\n#BOARD 500x500\n#WRAP 1\n#D Star Wars\n"
      "#L 3$2.AB$2.\n#L 2C.aA\n";
  ASSERT_TRUE(is_mcell(text));
  EXPECT_EQ(recognise_format(text), pattern_format::mcell);
  const auto p = decode_mcell(text, error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->rule, "345/2/4");
  // The first live row and column are the pattern's first.
  EXPECT_EQ(p->width, 4);
  EXPECT_EQ(p->height, 2);
  EXPECT_EQ(state_at(*p, 0, 0), 1);
  EXPECT_EQ(state_at(*p, 1, 0), 2);
  EXPECT_EQ(state_at(*p, 0, 1), 3);  // "2." then "2C": the row goes on across the #L lines
  EXPECT_EQ(state_at(*p, 1, 1), 3);
  EXPECT_EQ(state_at(*p, 2, 1), 0);
  EXPECT_EQ(state_at(*p, 3, 1), 25);
  struct Case {
    const char* text;
    std::string rule;
  } games[] = {
      {"#MCell\n#GAME Life\n#RULE 23/36\n#L A\n", "23/36"},
      {"#MCell\n#L A\n", "23/3"},
      {"#MCell\n#GAME Weighted Life\n#RULE NW1\n#L A\n", "MCell Weighted Life"},
  };
  for (const Case& c : games) {
    const auto g = decode_mcell(c.text, error);
    ASSERT_TRUE(g) << error;
    EXPECT_EQ(g->rule, c.rule) << c.text;
  }
  struct Bad {
    const char* text;
    const char* reason;
  } bad[] = {
      {"#MCell\n#L A\n#L 2A*\n", "line 3: unexpected character '*'"},
      {"#MCell\n#L 0A\n", "line 2: bad run count"},
      {"#MCell\n#L 40000A\n", "line 2: bad run count"},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(decode_mcell(b.text, error)) << b.text;
    EXPECT_EQ(error, b.reason) << b.text;
  }
  EXPECT_FALSE(is_mcell("x = 1, y = 1\no!"));
}

}  // namespace
}  // namespace lifebench
