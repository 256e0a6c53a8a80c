// Reading a file's text as a stamp of any format, and the text written for
// a block by the name's ending.
#include "cells/patternfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lifebench {
namespace {

std::vector<std::string> rows_of(const stamp_cells& cells) {
  std::vector<std::string> rows;
  for (int r = 0; r < cells.rows; ++r) {
    std::string row;
    for (int c = 0; c < cells.columns; ++c) {
      const stamp_cell v = cells.at(c, r);
      row += v == stamp_cell::live ? 'O' : v == stamp_cell::dead ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(PatternFile, EveryFormatGivesItsSizeAndCells) {
  struct Case {
    std::string text;
    pattern_format format;
    int width, height;
    std::vector<std::string> part;  // the top-left 3 x 2 cells
  } cases[] = {
      {"3 3\n.*.\n..*\n***\n", pattern_format::stamp, 3, 3, {".O.", "..O"}},
      {"4 2\n.*", pattern_format::stamp, 4, 2, {".O?", "???"}},  // a short stamp file leaves cells unread
      {"#N glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n", pattern_format::rle, 3, 3, {".O.", "..O"}},
      {"x = 40, y = 30\n39bo29$o!", pattern_format::rle, 40, 30, {"...", "..."}},
      {"!Name: glider\n.O.\n..O\nOOO\n", pattern_format::plaintext, 3, 3, {".O.", "..O"}},
      {"O\n.OOOO\n", pattern_format::plaintext, 5, 2, {"O..", ".OO"}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto s = parse_stamp_source(c.text, error);
    ASSERT_TRUE(s) << c.text << ": " << error;
    EXPECT_EQ(s->format, c.format) << c.text;
    EXPECT_EQ(s->width, c.width) << c.text;
    EXPECT_EQ(s->height, c.height) << c.text;
    EXPECT_EQ(rows_of(stamp_source_cells(*s, 3, 2)), c.part) << c.text;
  }
}

TEST(PatternFile, ThePartAskedForIsCutToTheStamp) {
  std::string error;
  const auto s = parse_stamp_source("x = 2, y = 3\n2o$bo$o!", error);
  ASSERT_TRUE(s) << error;
  const std::vector<std::string> whole = {"OO", ".O", "O."};
  EXPECT_EQ(rows_of(stamp_source_cells(*s, 136, 60)), whole);
  EXPECT_EQ(rows_of(stamp_source_cells(*s, 1, 1)), std::vector<std::string>{"O"});
  EXPECT_TRUE(stamp_source_cells(*s, 0, 5).cells.empty());
  EXPECT_EQ(stamp_source_cells(*s, 136, 60).failed_row, -1);
}

TEST(PatternFile, RefusalsNameTheFormatsOrTheLine) {
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "not a stamp (W H, rows of * and .), RLE or plaintext file"},
      {"hello world\n", "not a stamp (W H, rows of * and .), RLE or plaintext file"},
      {"3 x\n***\n", "not a stamp (W H, rows of * and .), RLE or plaintext file"},
      {"0 3\n", "stamp size 0 x 3 is outside 1 to 32767"},
      {"#C\nx = 3, y = 1\n4o!", "line 3: data beyond the header's size (x = 3, y = 1)"},
      {"!Name: x\n.O.\n.Q.\n", "line 3: unexpected character 'Q' in a row of . and O"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse_stamp_source(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(PatternFile, TheNameChoosesTheFormatWrittenAndRleNamesTheRule) {
  const std::string stamp = "4 2\n.*..\n***.\n";
  struct Case {
    std::string name;
    std::string rule;
    std::string text;
  } cases[] = {
      {"images/glider.rle", "B3/S23", "x = 4, y = 2, rule = B3/S23\nbo$3o!\n"},
      {"OUT.RLE", "B36/S23", "x = 4, y = 2, rule = B36/S23\nbo$3o!\n"},
      {"seeds.rle", "B2/S", "x = 4, y = 2, rule = B2/S\nbo$3o!\n"},
      {"images/glider.cells", "B36/S23", "!Name: glider\n.O..\nOOO.\n"},
      {"glider", "B36/S23", stamp},
      {"glider.txt", "B3/S23", stamp},
  };
  for (const Case& c : cases) EXPECT_EQ(block_file_text(c.name, stamp, c.rule), c.text) << c.name;
}

}  // namespace
}  // namespace lifebench
