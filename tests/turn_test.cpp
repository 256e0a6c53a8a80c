// Quarter turns and flips of a rectangle (cells/turn.h): a table of single
// steps and of compositions on a non-square rectangle, the size a turn
// gives, and the turned part of a stamp read through its region.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cells/turn.h"

namespace lifebench {
namespace {

using rows = std::vector<std::string>;

// The rectangle `from` turned by `t`, letter by letter.
rows apply(const turn& t, const rows& from) {
  const int w = static_cast<int>(from[0].size()), h = static_cast<int>(from.size());
  const cell_pos size = turned_size(t, w, h);
  rows out(size.y, std::string(size.x, ' '));
  for (int v = 0; v < size.y; ++v)
    for (int u = 0; u < size.x; ++u) {
      const cell_pos s = source_cell(t, w, h, u, v);
      out[v][u] = from[s.y][s.x];
    }
  return out;
}

turn steps(std::initializer_list<turn_step> list) {
  turn t;
  for (turn_step s : list) t = turned(t, s);
  return t;
}

TEST(Turn, EachStepAndCompositionLaysANonSquareRectangleOut) {
  const rows abc = {"abc", "def"};
  struct Case {
    const char* what;
    turn t;
    rows want;
  } cases[] = {
      {"as it lies", turn{}, {"abc", "def"}},
      {"a quarter right (clockwise)", steps({turn_step::right}), {"da", "eb", "fc"}},
      {"a quarter left", steps({turn_step::left}), {"cf", "be", "ad"}},
      {"left to right", steps({turn_step::left_right}), {"cba", "fed"}},
      {"top to bottom", steps({turn_step::top_bottom}), {"def", "abc"}},
      {"half a turn", steps({turn_step::right, turn_step::right}), {"fed", "cba"}},
      {"three quarters right is one left", steps({turn_step::right, turn_step::right, turn_step::right}),
       {"cf", "be", "ad"}},
      {"flipped, then turned right", steps({turn_step::left_right, turn_step::right}), {"fc", "eb", "da"}},
      {"turned right, then flipped", steps({turn_step::right, turn_step::left_right}), {"ad", "be", "cf"}},
      {"both flips are half a turn", steps({turn_step::left_right, turn_step::top_bottom}), {"fed", "cba"}},
  };
  for (const Case& c : cases) EXPECT_EQ(apply(c.t, abc), c.want) << c.what;
}

TEST(Turn, StepsUndoEachOther) {
  EXPECT_EQ(steps({turn_step::left, turn_step::right}), turn{});
  EXPECT_EQ(steps({turn_step::right, turn_step::left}), turn{});
  EXPECT_EQ(steps({turn_step::left_right, turn_step::left_right}), turn{});
  EXPECT_EQ(steps({turn_step::top_bottom, turn_step::top_bottom}), turn{});
  EXPECT_EQ(steps({turn_step::right, turn_step::right, turn_step::right, turn_step::right}), turn{});
}

TEST(Turn, TheSidesChangePlacesAfterAnOddNumberOfQuarterTurns) {
  EXPECT_EQ(turned_size(turn{}, 200, 10), (cell_pos{200, 10}));
  EXPECT_EQ(turned_size(steps({turn_step::left}), 200, 10), (cell_pos{10, 200}));
  EXPECT_EQ(turned_size(steps({turn_step::left, turn_step::left_right}), 200, 10), (cell_pos{10, 200}));
  EXPECT_EQ(turned_size(steps({turn_step::left, turn_step::right}), 200, 10), (cell_pos{200, 10}));
}

// A 5 x 3 stamp: live where the letter is '*', dead at '.', unread at '?'.
stamp_cells cells_of(const rows& r) {
  stamp_cells s;
  s.columns = static_cast<int>(r[0].size());
  s.rows = static_cast<int>(r.size());
  for (const std::string& line : r)
    for (char ch : line)
      s.cells.push_back(ch == '*' ? stamp_cell::live : ch == '.' ? stamp_cell::dead : stamp_cell::unread);
  return s;
}

rows rows_of(const stamp_cells& s) {
  rows out(s.rows, std::string(s.columns, ' '));
  for (int r = 0; r < s.rows; ++r)
    for (int c = 0; c < s.columns; ++c) {
      const stamp_cell v = s.at(c, r);
      out[r][c] = v == stamp_cell::live ? '*' : v == stamp_cell::dead ? '.' : '?';
    }
  return out;
}

TEST(Turn, ATurnedPartReadsOnlyTheRegionThatHoldsIt) {
  const stamp_cells whole = cells_of({"*...?", "**..?", "*.*.?"});
  std::vector<cell_rect> asked;
  const stamp_region region = [&](int x, int y, int w, int h) {
    asked.push_back(cell_rect{x, y, w, h});
    stamp_cells out;
    out.columns = w;
    out.rows = h;
    for (int r = y; r < y + h; ++r)
      for (int c = x; c < x + w; ++c) out.cells.push_back(whole.at(c, r));
    return out;
  };
  // Turned left the 5 x 3 stamp is 3 x 5, its unread column on top; its
  // top-left 2 x 2 comes from the stamp's top-right corner.
  const stamp_cells part = turned_part(steps({turn_step::left}), 5, 3, 2, 2, region);
  EXPECT_EQ(rows_of(part), (rows{"??", ".."}));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], (cell_rect{3, 0, 2, 2}));
  EXPECT_EQ(part.failed_row, -1);
  // All of it, flipped top to bottom.
  asked.clear();
  EXPECT_EQ(rows_of(turned_part(steps({turn_step::top_bottom}), 5, 3, 99, 99, region)),
            (rows{"*.*.?", "**..?", "*...?"}));
  EXPECT_EQ(asked[0], (cell_rect{0, 0, 5, 3}));
  // Nothing asked for, nothing read.
  asked.clear();
  EXPECT_EQ(turned_part(steps({turn_step::right}), 5, 3, 0, 4, region).cells.size(), 0u);
  EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace lifebench
