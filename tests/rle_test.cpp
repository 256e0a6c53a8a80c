// Run-length encoded patterns: decoding real-world variations, refusing
// malformed texts with the line at fault, and encoding that decodes back.
#include "cells/formats/rle.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/pattern_rows.h"

namespace lifebench {
namespace {

using Rows = std::vector<std::string>;

// Each text's cells are compared as rows padded with dead cells to the header's size. In the
// row-end case, o fills row 0 and 3$ moves on three rows, so rows 1 and 2 stay empty and the last
// o lands in row 3.
TEST(RleTest, DecodesTheCellsTheTextDescribes) {
  struct Case {
    const char* what;
    std::string text;
    Rows want;
    // The rule as the text spells it, suffix included and not checked for being B/S notation;
    // empty when the text names none.
    std::string rule;
  } cases[] = {
      {"glider", "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n", {".O.", "..O", "OOO"}, "B3/S23"},
      {"comments, blank lines, CR LF, no rule",
       "#N glider\r\n#C by hand\r\n\r\nx = 3, y = 2\r\nbo$3o!\r\n",
       {".O.", "OOO"},
       ""},
      {"upper-case header without blanks", "X=2,Y=1\n2o!", {"OO"}, ""},
      {"counted row ends leave empty rows", "x = 1, y = 4\no3$o!", {"O", ".", ".", "O"}, ""},
      {"line breaks anywhere, inside a count too",
       "x = 12, y = 2\n1\n2\no\n$\n\n3b\no!",
       {"OOOOOOOOOOOO", "...O........"},
       ""},
      {"other letters are live, '.' is dead", "x = 5, y = 1, rule = LifeHistory\nAbB.C!", {"O.O.O"}, "LifeHistory"},
      {"what follows ! is ignored", "x = 2, y = 1\no!bo$$$ garbage *", {"O."}, ""},
      {"the end of the text ends the cells", "x = 2, y = 2\n$bo", {"..", ".O"}, ""},
      {"dead cells beyond the right edge change nothing", "x = 1, y = 2\no5b$o!", {"O", "O"}, ""},
      {"a comment line among the cells", "x = 3, y = 2\nbo$\n#C half way\n3o!", {".O.", "OOO"}, ""},
      {"other header items are let pass", "x = 2, y = 1, foo = 3, rule = B36/S23\nbo!", {".O"}, "B36/S23"},
      {"a bounded-grid rule is kept whole", "x = 2, y = 1, rule = B3/S23:T48,48\n2o!", {"OO"}, "B3/S23:T48,48"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto p = decode_rle(c.text, error);
    ASSERT_TRUE(p) << c.what << ": " << error;
    EXPECT_EQ(testing::rows_of(*p), c.want) << c.what;
    EXPECT_EQ(p->rule, c.rule) << c.what;
  }
}

// A #r line replaces a rule read before it, and the header does so only when it names one: with no
// rule in the header, the 23/36 above it stands.
TEST(RleTest, TheRuleGivenLastCountsWhereverItIsGiven) {
  // As Golly reads them: "#r" lines and the header's rule in the order of
  // the text.
  struct Case {
    const char* what;
    std::string text;
    std::string rule;
  } cases[] = {
      {"a #r line above the header", "#N replicator\n#r 23/36\nx = 3, y = 1\n3o!", "23/36"},
      {"its blanks dropped", "  #r   B36/S23 \r\nx = 3, y = 1\n3o!", "B36/S23"},
      {"the header's rule after it", "#r 23/36\nx = 3, y = 1, rule = B3/S23\n3o!", "B3/S23"},
      {"a #r line among the cells after the header", "x = 3, y = 2, rule = B3/S23\nbo$\n#r 23/36\n3o!", "23/36"},
      {"of two #r lines the later", "#r B36/S23\n#r 23/3\nx = 3, y = 1\n3o!", "23/3"},
      {"#R is no rule", "#R 10 20\nx = 3, y = 1\n3o!", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    auto p = decode_rle(c.text, error);
    ASSERT_TRUE(p) << c.what << ": " << error;
    EXPECT_EQ(p->rule, c.rule) << c.what;
  }
}

// Row 0 is filled, 32766$ jumps to row 32766, the last one, and that is filled too. The pattern
// holds two runs, where a grid of this size would need over a thousand million cells.
TEST(RleTest, TheLargestSizeCostsNoMoreThanItsText) {
  std::string error;
  auto p = decode_rle("x = 32767, y = 32767\n32767o32766$32767o!", error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->width, 32767);
  EXPECT_EQ(p->height, 32767);
  // A run gives its row first, then its first column. Both runs begin at column 0, so the third
  // number would be the same as a length or as an end past the last cell.
  const std::vector<cell_run> want = {{0, 0, 32767}, {32766, 0, 32767}};
  EXPECT_EQ(p->live, want);
  EXPECT_TRUE(live_at(*p, 32766, 32766));
  EXPECT_FALSE(live_at(*p, 5, 5));
}

TEST(RleTest, RefusesMalformedTextsNamingTheLine) {
  struct Case {
    std::string text;
    std::string want;  // the whole message
  } cases[] = {
      {"", "no RLE header (x = W, y = H)"},
      {"#C only comments\n\n", "no RLE header (x = W, y = H)"},
      {"x = 3\nbo!", "line 1: bad RLE header, expected x = W, y = H"},
      {"x = 3, y = 3 rule = B3/S23\n!", "line 1: bad RLE header, expected x = W, y = H"},
      {"x = -3, y = 3\n!", "line 1: bad RLE header, expected x = W, y = H"},
      {"#C\nx = 0, y = 3\n!", "line 2: size below 1"},
      {"x = 3, y = 32768\n!", "line 1: size above 32767"},
      {"x = 99999999999999999999, y = 1\n!", "line 1: size above 32767"},
      {"x = 3, y = 3\nbo$\n0o!", "line 3: bad run count"},
      {"x = 3, y = 1\n2o3!", "line 2: bad run count"},
      {"x = 3, y = 1\n2o3", "line 2: bad run count"},
      {"x = 3, y = 1\n99999999999999999999o!", "line 2: bad run count"},
      {"x = 3, y = 1\n32768b!", "line 2: bad run count"},
      {"x = 3, y = 1\n4o!", "line 2: data beyond the header's size (x = 3, y = 1)"},
      {"x = 3, y = 3\n3o$3o$\n3o$o!", "line 3: data beyond the header's size (x = 3, y = 3)"},
      {"x = 3, y = 1\n3bo!", "line 2: data beyond the header's size (x = 3, y = 1)"},
      {"x = 5, y = 5\n32767$32767$o!", "line 2: data beyond the header's size (x = 5, y = 5)"},
      {"x = 3, y = 1\no\n*o!", "line 3: unexpected character '*'"},
      {"x = 3, y = 1\no\x07o!", "line 2: unexpected character '\\x07'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(decode_rle(c.text, error)) << c.text;
    EXPECT_EQ(error, c.want) << c.text;
  }
}

TEST(RleTest, EncodesAGliderAsOtherProgramsWriteIt) {
  EXPECT_EQ(encode_rle(testing::pattern_of({".O.", "..O", "OOO"})), "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n");
}

// With two empty rows first, 2$ leads to row 2; after 2o, 3$ ends that row and passes rows 3 and
// 4, so bo lands in row 5. The empty rows 6 and 7 are not written, and only y = 8 in the header
// keeps them.
TEST(RleTest, EncodesEmptyRowsAsCountsAndLeavesOutWhatIsDeadAtTheEnds) {
  struct Case {
    Rows rows;
    const char* want;
  } cases[] = {
      {{"....", "...."}, "x = 4, y = 2, rule = B3/S23\n!\n"},
      {{"...", "...", "OO.", "...", "...", ".O.", "...", "..."}, "x = 3, y = 8, rule = B3/S23\n2$2o3$bo!\n"},
      {{"O.........", "........OO"}, "x = 10, y = 2, rule = B3/S23\no$8b2o!\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(encode_rle(testing::pattern_of(c.rows)), c.want);
}

// Random worlds of every size from a thin line to the whole world, dense and
// sparse: each encodes into lines of at most 70 characters, each line after
// the header ends with a whole run (no count is cut), and the text decodes
// to the same cells.
TEST(RleTest, EncodedTextsDecodeBackAndKeepTheirLinesShort) {
  // The fixed seed gives the same worlds on each run, so a failure can be repeated.
  std::mt19937 gen(14);
  const std::pair<int, int> sizes[] = {{1, 1}, {136, 1}, {1, 60}, {70, 3}, {71, 2}, {136, 60}, {37, 11}};
  for (auto [w, h] : sizes)
    for (int density : {2, 50, 97}) {
      Rows rows(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.'));
      for (auto& row : rows)
        for (char& c : row)
          if (static_cast<int>(gen() % 100) < density) c = 'O';
      const pattern p = testing::pattern_of(rows, "B3/S23");
      const std::string text = encode_rle(p);
      std::istringstream lines(text);
      std::string line;
      std::getline(lines, line);
      EXPECT_EQ(line, "x = " + std::to_string(w) + ", y = " + std::to_string(h) + ", rule = B3/S23");
      while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 70u) << line;
        // line.back() below is undefined on an empty string, so an empty line must end the test
        // here.
        ASSERT_FALSE(line.empty());
        // A digit at the end would mean a count parted from its letter. The decoder accepts that,
        // as the line-break case above shows, so decoding back alone would not notice it.
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(line.back()))) << line;
      }
      EXPECT_EQ(text.back(), '\n');
      EXPECT_EQ(text.substr(text.size() - 2), "!\n");
      std::string error;
      auto back = decode_rle(text, error);
      ASSERT_TRUE(back) << error;
      EXPECT_EQ(*back, p) << w << "x" << h << " at " << density << "%";
    }
}

}  // namespace
}  // namespace lifebench
