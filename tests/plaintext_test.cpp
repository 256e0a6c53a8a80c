// Plaintext patterns: decoding, refusing malformed texts with the line at
// fault, and encoding that decodes back.
#include "cells/formats/plaintext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pattern_rows.h"

namespace lifebench {
namespace {

using Rows = std::vector<std::string>;

// Short rows are filled with dead cells to the width of the longest. In the second case the middle
// row is three cells wide once its trailing blanks and CR are dropped, so O becomes O.. in the
// result. In the third, the two empty lines between O and .O each give a dead row, while the
// comment between them gives none.
TEST(PlaintextTest, DecodesRowsOfDotsAndLiveCells) {
  struct Case {
    const char* what;
    std::string text;
    Rows want;
  } cases[] = {
      {"glider", "!Name: glider\n!\n.O.\n..O\nOOO\n", {".O.", "..O", "OOO"}},
      {"short rows end dead; * and o are live; blanks at the end, CRs",
       "O\r\n..*  \r\n.o\r\n  !indented comment\r\n",
       {"O..", "..O", ".O."}},
      {"empty lines among rows are dead rows, not before or after",
       "\n!c\n\nO\n\n!between\n\n.O\n\n\n",
       {"O.", "..", "..", ".O"}},
      {"no line break at the end", ".O", {".O"}},
      {"a row of dead cells only", "...\n", {"..."}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto p = decode_plaintext(c.text, error);
    ASSERT_TRUE(p) << c.what << ": " << error;
    EXPECT_EQ(testing::rows_of(*p), c.want) << c.what;
    EXPECT_EQ(p->rule, "") << c.what;
  }
}

TEST(PlaintextTest, RefusesMalformedTextsNamingTheLine) {
  std::string rows_too_many;
  // One row past the limit of 32767, so the line at fault is the last one, 32768.
  for (int i = 0; i < 32768; ++i) rows_too_many += "O\n";
  struct Case {
    std::string text;
    std::string want;
  } cases[] = {
      {"", "no rows of . and O"},
      {"!Name: nothing\n\n!\n", "no rows of . and O"},
      {"!c\n.O.\n.X.\n", "line 3: unexpected character 'X' in a row of . and O"},
      {".O. .O.\n", "line 1: unexpected character ' ' in a row of . and O"},
      {".O.\n  .O\n", "line 2: unexpected character ' ' in a row of . and O"},  // not shifted left
      {".O.\n.\x1bO\n", "line 2: unexpected character '\\x1B' in a row of . and O"},
      {"!\n" + std::string(32768, '.') + "\n", "line 2: row longer than 32767 cells"},
      {rows_too_many, "line 32768: more than 32767 rows"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The label is cut to 40 characters because two of the texts run past 32000.
    EXPECT_FALSE(decode_plaintext(c.text, error)) << c.text.substr(0, 40);
    EXPECT_EQ(error, c.want) << c.text.substr(0, 40);
  }
  std::string error;
  // The limit itself is still accepted.
  auto widest = decode_plaintext(std::string(32767, 'O'), error);
  ASSERT_TRUE(widest) << error;
  EXPECT_EQ(widest->width, 32767);
}

TEST(PlaintextTest, EncodesANameLineAndFullRows) {
  // The dead column on the right and the dead row at the bottom are written out, so the pattern
  // keeps its 4 by 4 size.
  EXPECT_EQ(encode_plaintext(testing::pattern_of({".O..", "..O.", "OOO.", "...."}), "glider"),
            "!Name: glider\n.O..\n..O.\nOOO.\n....\n");
}

TEST(PlaintextTest, EncodedTextsDecodeBack) {
  // Shapes without a live cell must come back too; the dots alone carry their size.
  const Rows shapes[] = {{"."}, {"O"}, {"....", "....", "...."}, {"O.O.O.O", ".......", "OOOOOOO", "O......"}};
  for (const Rows& rows : shapes) {
    const pattern p = testing::pattern_of(rows);
    std::string error;
    auto back = decode_plaintext(encode_plaintext(p, "x"), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, p);
  }
}

}  // namespace
}  // namespace lifebench
