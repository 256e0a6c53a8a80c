// Patterns as runs of live cells, and telling a text's format by its content.
#include "cells/formats/pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pattern_rows.h"

namespace lifebench {
namespace {

TEST(PatternTest, AddLiveMergesOnlyRunsThatTouchInTheSameRow) {
  pattern p;
  p.width = 8;
  p.height = 2;
  add_live(p, 0, 0, 2);
  add_live(p, 0, 2, 1);  // continues the first run
  add_live(p, 0, 4, 1);  // a gap before it
  add_live(p, 0, 5, 0);  // nothing
  add_live(p, 1, 5, 3);  // the next row, although column 5 follows column 4
  const std::vector<cell_run> want = {{0, 0, 3}, {0, 4, 1}, {1, 5, 3}};
  EXPECT_EQ(p.live, want);
}

TEST(PatternTest, LiveAtFindsEveryCellOfEveryRunAndNothingElse) {
  const pattern p = testing::pattern_of({"OO.O....", "........", ".OOOOO.O"});
  ASSERT_EQ(p.live.size(), 4u);
  const std::vector<std::string> want = {"OO.O....", "........", ".OOOOO.O"};
  EXPECT_EQ(testing::rows_of(p), want);
  for (auto [c, r] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {8, 2}, {1, 3}, {7, 3}})
    EXPECT_FALSE(live_at(p, c, r)) << c << "," << r;
}

TEST(PatternTest, RecognisesTheFormatByContent) {
  struct Case {
    const char* text;
    pattern_format want;
  } cases[] = {
      {"3 3\n.*.\n..*\n***\n", pattern_format::stamp},
      {"  -1\n\n +2 x", pattern_format::stamp},  // signs; any white space between
      {"3-3\n", pattern_format::stamp},          // "%d %d" needs no blank between them
      {"\n\n12 7", pattern_format::stamp},
      {"#C a glider\n\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n", pattern_format::rle},
      {"X=1,Y=1\no!", pattern_format::rle},
      {"  x =", pattern_format::rle},  // the decoder refuses it, naming the line
      {"!Name: glider\n.O.\n..O\nOOO\n", pattern_format::plaintext},
      {"\n.O.\nOOO\n", pattern_format::plaintext},
      {"**.\n", pattern_format::plaintext},
      {"!\n", pattern_format::plaintext},
      {"", pattern_format::unknown},
      {" \n\t\n", pattern_format::unknown},
      {"3 x\n", pattern_format::unknown},
      {"bo$2bo$3o!\n", pattern_format::unknown},
      {"#C only a comment\n", pattern_format::unknown},
      {"xyz = 3\n", pattern_format::unknown},
      {".O.\nOXO\n", pattern_format::plaintext},  // only the first row is looked at
      {"hello\n", pattern_format::unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(recognise_format(c.text), c.want) << '"' << c.text << '"';
}

TEST(PatternTest, FormatForNameGoesByTheEndingInAnyCase) {
  struct Case {
    const char* name;
    pattern_format want;
  } cases[] = {
      {"glider.rle", pattern_format::rle},
      {"images/GUN.RLE", pattern_format::rle},
      {"pulsar.cells", pattern_format::plaintext},
      {"p.Cells", pattern_format::plaintext},
      {"glider", pattern_format::stamp},
      {"rle", pattern_format::stamp},
      {"glider.rle.txt", pattern_format::stamp},
      {"glider.cell", pattern_format::stamp},
      {"", pattern_format::stamp},
  };
  for (const Case& c : cases) EXPECT_EQ(format_for_name(c.name), c.want) << c.name;
}

}  // namespace
}  // namespace lifebench
