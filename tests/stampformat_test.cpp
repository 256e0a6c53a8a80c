// Stamp texts: the header, the cells as the positional reading gives them
// for well-formed and malformed files, and the text the encoder writes.
#include "cells/formats/stampformat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/pattern_rows.h"

namespace lifebench {
namespace {

TEST(StampHeader, ReadAsTwoIntegersAndOneCharacter) {
  struct Case {
    std::string text;
    int width, height;
    std::size_t body;
  };
  const std::vector<Case> cases = {
      {"3 3\n.*.\n", 3, 3, 4},
      {"136 60\n", 136, 60, 7},
      {"  +3 \n\n\t 2x.*.", 3, 2, 11},  // white space before each number; 'x' is the line break
      {"3 3 \n", 3, 3, 4},              // the blank is the line break; the real one is a cell
      {"3 3", 3, 3, 3},                 // nothing after the height: no cells
      {"1 1\n*", 1, 1, 4},
      {"32767 32767\n", 32767, 32767, 12},
      {"0003 00002\n", 3, 2, 11},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto h = parse_stamp_header(c.text, error);
    ASSERT_TRUE(h.has_value()) << c.text << ": " << error;
    EXPECT_EQ(h->width, c.width) << c.text;
    EXPECT_EQ(h->height, c.height) << c.text;
    EXPECT_EQ(h->body, c.body) << c.text;
  }
}

TEST(StampHeader, RefusedWhenNotTwoIntegersOrOutOfRange) {
  const std::vector<std::string> refused = {
      "",        "3",          "3\n",       "x 3\n",    "3 y\n",      "- 3\n",     "3 +\n",
      "0 3\n",   "3 0\n",      "-3 3\n",    "3 -1\n",   "32768 1\n",  "1 32768\n", "99999999999999999999999 1\n",
      "1 -99999999999999999999\n", "x = 3, y = 3\n"};
  for (const std::string& text : refused) {
    std::string error;
    EXPECT_FALSE(parse_stamp_header(text, error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  std::string error;
  parse_stamp_header("0 5\n", error);
  EXPECT_NE(error.find("0 x 5"), std::string::npos) << error;
}

// The cells as rows of '.', '*' and '?' (unread).
std::vector<std::string> rows_of(const stamp_cells& s) {
  std::vector<std::string> out;
  for (int r = 0; r < s.rows; ++r) {
    std::string row;
    for (int c = 0; c < s.columns; ++c) {
      const stamp_cell v = s.at(c, r);
      row += v == stamp_cell::unread ? '?' : v == stamp_cell::live ? '*' : '.';
    }
    out.push_back(row);
  }
  return out;
}

stamp_cells read_all(const std::string& text, int columns = 1000, int rows = 1000) {
  std::string error;
  const auto h = parse_stamp_header(text, error);
  EXPECT_TRUE(h.has_value()) << error;
  return h ? read_stamp_cells(text, *h, columns, rows) : stamp_cells{};
}

TEST(StampCells, WellFormedAndMalformedRows) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> rows;
    int failed_row;
  };
  const std::vector<Case> cases = {
      {"glider", "3 3\n.*.\n..*\n***\n", {".*.", "..*", "***"}, -1},
      {"no final line break", "3 3\n.*.\n..*\n***", {".*.", "..*", "***"}, -1},
      {"letters and blanks are live", "4 1\na .B\n", {"**.*"}, -1},
      // The short row's line break is its third cell; the next line's '.'
      // ends the row, and everything after is live.
      {"row one too short", "3 3\n.*\n..*\n...\n", {".**", "***", "***"}, 0},
      // A short row followed by an empty line ends in step again.
      {"short row, then a line break", "3 3\n.*\n\n..*\n...\n", {".**", "..*", "..."}, -1},
      {"row one too long", "3 3\n.*..\n..*\n...\n", {".*.", "***", "***"}, 0},
      {"last row too long", "3 2\n.*.\n...*\n", {".*.", "..."}, 1},
      {"blank after the height", "3 3 \n.*.\n..*\n...\n", {"*.*", "***", "***"}, 0},
      {"ends inside a row", "3 3\n.*.\n.", {".*.", ".??", "???"}, -1},
      {"ends after the header", "2 2\n", {"??", "??"}, -1},
      {"ends at a row end", "3 3\n*.*\n", {"*.*", "???", "???"}, -1},
  };
  for (const Case& c : cases) {
    const stamp_cells s = read_all(c.text);
    EXPECT_EQ(rows_of(s), c.rows) << c.what;
    EXPECT_EQ(s.failed_row, c.failed_row) << c.what;
  }
}

TEST(StampCells, OnlyThePartAskedForIsRead) {
  const std::string text = "4 3\n.*..\n..*.\n***.\n";
  EXPECT_EQ(rows_of(read_all(text, 2, 2)), (std::vector<std::string>{".*", ".."}));
  EXPECT_EQ(rows_of(read_all(text, 4, 1)), (std::vector<std::string>{".*.."}));
  EXPECT_EQ(rows_of(read_all(text, 0, 3)), (std::vector<std::string>{"", "", ""}));
  // Rows are found by position, so a part still sees a wrong row end.
  const stamp_cells s = read_all("3 3\n.*..\n..*\n...\n", 1, 3);
  EXPECT_EQ(rows_of(s), (std::vector<std::string>{".", "*", "*"}));
  EXPECT_EQ(s.failed_row, 0);
}

TEST(StampCells, APartAwayFromTheTopLeftIsReadWhereItLies) {
  const std::string text = "4 4\n.*..\n..*.\n***.\n.*.*\n";
  const auto part = [&](const std::string& t, int columns, int rows, int c, int r) {
    const std::optional<stamp_header> h = [&] {
      std::string error;
      return parse_stamp_header(t, error);
    }();
    return read_stamp_cells(t, *h, columns, rows, c, r);
  };
  EXPECT_EQ(rows_of(part(text, 2, 2, 2, 1)), (std::vector<std::string>{"*.", "*."}));
  EXPECT_EQ(rows_of(part(text, 9, 9, 3, 3)), (std::vector<std::string>{"*"})) << "cut to the stamp";
  // A row above the part that went wrong makes the whole part live.
  const stamp_cells after_fault = part("3 3\n.*..\n..*\n...\n", 3, 2, 0, 1);
  EXPECT_EQ(rows_of(after_fault), (std::vector<std::string>{"***", "***"}));
  EXPECT_EQ(after_fault.failed_row, -1) << "no row of the part went wrong";
  // The row that goes wrong is counted in the part.
  EXPECT_EQ(part("3 3\n.*.\n..*.\n...\n", 3, 2, 0, 1).failed_row, 0);
  // A part beyond the text is unread.
  EXPECT_EQ(rows_of(part("3 9\n.*.\n", 2, 2, 1, 5)), (std::vector<std::string>{"??", "??"}));
}

TEST(StampCells, AHugeHeaderIsReadOnlyAsFarAsTheTextAndThePartGo) {
  const std::string text = "32767 32767\n*.*\n.*\n";
  const stamp_cells s = read_all(text, 136, 60);
  EXPECT_EQ(s.columns, 136);
  EXPECT_EQ(s.rows, 60);
  ASSERT_EQ(s.cells.size(), 136u * 60u);
  // The whole text is the first row: "*.*", the line break (live), ".*",
  // the line break; every other cell is unread.
  const std::string first = rows_of(s)[0];
  EXPECT_EQ(first.substr(0, 8), "*.**.**?");
  for (int c = 7; c < 136; ++c) ASSERT_EQ(s.at(c, 0), stamp_cell::unread) << c;
  for (int r = 1; r < 60; ++r)
    for (int c = 0; c < 136; ++c) ASSERT_EQ(s.at(c, r), stamp_cell::unread) << c << "," << r;
  EXPECT_EQ(s.failed_row, -1);
}

TEST(StampText, TheHeaderLineIsWidthBlankHeight) {
  EXPECT_EQ(stamp_header_line(3, 3), "3 3\n");
  EXPECT_EQ(stamp_header_line(136, 60), "136 60\n");
  EXPECT_EQ(stamp_header_line(1, 32767), "1 32767\n");
}

TEST(StampText, TheEncoderWritesEveryRowWholeAfterTheHeader) {
  EXPECT_EQ(encode_stamp(testing::pattern_of({"..", ".."})), "2 2\n..\n..\n");
  EXPECT_EQ(encode_stamp(testing::pattern_of({"OOO", "", "O.O"})), "3 3\n***\n...\n*.*\n");
}

}  // namespace
}  // namespace lifebench
