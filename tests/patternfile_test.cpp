// Reading a file's text as a stamp of any format, and the text written for
// a pattern by the name's ending.
#include "cells/formats/patternfile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/pattern_rows.h"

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

// A reader that needs only the world's part of a pattern keeps only that
// part, so a file of millions of cells costs no more than the world; the
// file is checked whole all the same, and its size is the file's.
TEST(PatternFile, OnlyTheCellsInsideTheAreaKeptAreKept) {
  std::string row;
  for (int i = 0; i < 2000; ++i) row += "bo";
  std::string rle = "x = 4000, y = 300\n";
  for (int r = 0; r < 300; ++r) rle += row + "$\n";
  const std::string plain = ".O.O.O.O\nOOOOOOOO\nO\n";
  for (const std::string& text : {rle + "!", plain}) {
    std::string error;
    const auto whole = parse_stamp_source(text, error);
    ASSERT_TRUE(whole) << error;
    const auto kept = parse_stamp_source(text, error, cell_area{5, 2});
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->width, whole->width);
    EXPECT_EQ(kept->height, whole->height);
    EXPECT_LE(kept->cells.live.size(), 6u);
    EXPECT_EQ(rows_of(stamp_source_cells(*kept, 5, 2)), rows_of(stamp_source_cells(*whole, 5, 2)));
  }
  std::string error;
  EXPECT_FALSE(parse_stamp_source(rle + "%!", error, cell_area{5, 2}));
  EXPECT_EQ(error, "line 302: unexpected character '%'");
}

TEST(PatternFile, APartAwayFromTheTopLeftIsReadInEveryFormat) {
  const std::vector<std::string> texts = {"5 3\n*...*\n.*.*.\n..*..\n", "x = 5, y = 3\no3bo$bobo$2bo!\n",
                                          "!a\nO...O\n.O.O.\n..O..\n"};
  for (const std::string& text : texts) {
    std::string error;
    const std::optional<stamp_source> s = parse_stamp_source(text, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(rows_of(stamp_source_cells(*s, 2, 2, 3, 0)), (std::vector<std::string>{".O", "O."})) << text;
    EXPECT_EQ(rows_of(stamp_source_cells(*s, 9, 9, 2, 2)), (std::vector<std::string>{"O.."})) << text;
  }
}

TEST(PatternFile, ThePartKeptOfALargePatternIsItsMiddle) {
  EXPECT_EQ(middle_area(960, 981, 136, 60).first_column, 412);
  EXPECT_EQ(middle_area(960, 981, 136, 60).first_row, 460);
  EXPECT_EQ(middle_area(200, 10, 136, 60).columns, 136);
  EXPECT_EQ(middle_area(200, 10, 136, 60).rows, 10);
  EXPECT_EQ(middle_area(200, 10, 136, 60).first_row, 0);
  // 9 x 3: live at both ends of its middle 3 x 1 (row 1, columns 3 and 5)
  // and, outside it, in rows 0 and 2.
  const std::string rle = "x = 9, y = 3\no$3bobo$3bobo!\n";
  std::string error;
  const std::optional<stamp_source> s = parse_stamp_source_middle(rle, error, 3, 1);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->width, 9);
  EXPECT_EQ(s->height, 3);
  EXPECT_EQ(s->cells.live, (std::vector<cell_run>{{1, 3, 1}, {1, 5, 1}})) << "only the middle's cells are kept";
  // One that fits is kept whole.
  const std::optional<stamp_source> whole = parse_stamp_source_middle(rle, error, 9, 3);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->cells.live.size(), 5u);
  EXPECT_FALSE(parse_stamp_source_middle("x = 3, y = 3\n3o$bo%!\n", error, 1, 1));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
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
      // The figures as the file says them, not as far as they were read.
      {"99999 99999\n", "stamp size 99999 x 99999 is outside 1 to 32767"},
      {"+7 -0032768\n", "stamp size +7 x -0032768 is outside 1 to 32767"},
      {"#C\nx = 3, y = 1\n4o!", "line 3: data beyond the header's size (x = 3, y = 1)"},
      {"!Name: x\n.O.\n.Q.\n", "line 3: unexpected character 'Q' in a row of . and O"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse_stamp_source(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// Each format's encoder, chosen by the name: the exact text, and the same
// cells when the text is read back as a stamp of any format.
TEST(PatternFile, TheNameChoosesTheEncoderAndTheTextReadsBack) {
  const pattern p = testing::pattern_of({".O..", "OOO."});
  struct Case {
    std::string name;
    pattern_format format;
    std::string text;
  } cases[] = {
      {"images/glider.rle", pattern_format::rle, "x = 4, y = 2, rule = B3/S23\nbo$3o!\n"},
      {"OUT.RLE", pattern_format::rle, "x = 4, y = 2, rule = B3/S23\nbo$3o!\n"},
      {"images/glider.cells", pattern_format::plaintext, "!Name: glider\n.O..\nOOO.\n"},
      {"glider", pattern_format::stamp, "4 2\n.*..\n***.\n"},
      {"glider.txt", pattern_format::stamp, "4 2\n.*..\n***.\n"},
  };
  for (const Case& c : cases) {
    const std::string text = encode_pattern_file(c.name, p);
    EXPECT_EQ(text, c.text) << c.name;
    std::string error;
    const auto back = parse_stamp_source(text, error);
    ASSERT_TRUE(back) << c.name << ": " << error;
    EXPECT_EQ(back->format, c.format) << c.name;
    EXPECT_EQ(rows_of(stamp_source_cells(*back, 136, 60)), testing::rows_of(p)) << c.name;
  }
}

TEST(PatternFile, OnlyAnRleFileNamesTheRuleItIsGiven) {
  const pattern p = testing::pattern_of({"O"}, "B36/S23");  // the pattern's own rule is not written
  EXPECT_EQ(encode_pattern_file("a.rle", p), "x = 1, y = 1, rule = B3/S23\no!\n");
  EXPECT_EQ(encode_pattern_file("a.rle", p, "B36/S23"), "x = 1, y = 1, rule = B36/S23\no!\n");
  EXPECT_EQ(encode_pattern_file("a.rle", p, "B2/S"), "x = 1, y = 1, rule = B2/S\no!\n");
  EXPECT_EQ(encode_pattern_file("a.cells", p, "B36/S23"), "!Name: a\nO\n");
  EXPECT_EQ(encode_pattern_file("a", p, "B36/S23"), "1 1\n*\n");
}

}  // namespace
}  // namespace lifebench
