/*
 * Drives a text screen of 25 rows by 80 columns through its writing and cursor calls, then reads
 * it back as row strings and a cursor position. The render tests draw it into a buffer of one bit
 * a pixel and compare that buffer pixel by pixel with a picture worked out here from the font
 * table. The tests share no screen, so they can run in any order. The last test looks at the font
 * table alone.
 */
#include "host/common/text_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen.h"
#include "host/common/text_font.h"
#include "support/text_rows.h"

namespace lifebench {
namespace {

struct WriteCase {
  const char* name;
  std::string text;
  std::vector<std::string> rows;  // the first rows, trailing blanks dropped
  int cursor_row, cursor_col;
};

TEST(TextScreenWrite, TeletypeOutput) {
  // Exactly one row. The 80th character already moves the cursor to row 1, so a following "y"
  // lands there at column 0, while a following break goes on to row 2 and leaves row 1 blank.
  const std::string eighty(80, 'x');
  const WriteCase cases[] = {
      {"plain text", "hello", {"hello"}, 0, 5},
      {"line break goes to the next line's start", "ab\ncd", {"ab", "cd"}, 1, 2},
      {"carriage return overwrites from the start", "hello\rJ", {"Jello"}, 0, 1},
      {"backspace moves left and erases nothing", "abc\b\bX", {"aXc"}, 0, 2},
      {"backspace stops at the start of the line", "\b\bab", {"ab"}, 0, 2},
      {"tab to the next multiple of eight", "a\tb\tc", {"a       b       c"}, 0, 17},
      {"bell is ignored", "a\ab", {"ab"}, 0, 2},
      {"the last column wraps", eighty + "y", {eighty, "y"}, 1, 1},
      {"a full line then a break leaves one blank line", eighty + "\nz", {eighty, "", "z"}, 2, 1},
      {"Latin-1 bytes are characters", "caf\xE9", {"caf\xE9"}, 0, 4},
  };
  for (const WriteCase& c : cases) {
    TextScreen s;
    s.write(c.text);
    for (std::size_t r = 0; r < c.rows.size(); ++r)
      EXPECT_EQ(row_text(s, static_cast<int>(r)), c.rows[r]) << c.name << ", row " << r;
    // The row below the listed ones must be blank, so text that runs one line too far fails. A
    // blank row between two written ones has to be listed as "".
    EXPECT_EQ(row_text(s, static_cast<int>(c.rows.size())), "") << c.name;
    EXPECT_EQ(s.cursor_row(), c.cursor_row) << c.name;
    EXPECT_EQ(s.cursor_col(), c.cursor_col) << c.name;
  }
}

TEST(TextScreenWrite, ABreakOnTheLastRowScrollsUpOneLine) {
  TextScreen s;
  for (int i = 0; i < 30; ++i) s.write("line " + std::to_string(i) + "\n");
  // 30 breaks from the top: lines 0 to 5 scrolled away, the cursor on the
  // blank last row.
  EXPECT_EQ(row_text(s, 0), "line 6");
  // The first 24 breaks take the cursor from row 0 to row 24 and the other 6 scroll, so row r
  // shows line r + 6.
  EXPECT_EQ(row_text(s, 23), "line 29");
  EXPECT_EQ(row_text(s, 24), "");
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.cursor_col(), 0);
  // Writing in the last cell of the last row scrolls too.
  s.write(std::string(80, 'q'));
  EXPECT_EQ(row_text(s, 22), "line 29");
  EXPECT_EQ(row_text(s, 23), std::string(80, 'q'));
  EXPECT_EQ(s.cursor_row(), 24);
}

TEST(TextScreenWrite, ClearBlanksEverythingAndHomesTheShownCursor) {
  TextScreen s;
  s.write("abc\ndef");
  // Moves the cursor off the top left and hides it, so that the checks below can only hold if
  // clear() resets both place and visibility.
  s.set_cursor(3, 4, false);
  s.clear();
  for (int r = 0; r < kTextRows; ++r) EXPECT_EQ(row_text(s, r), "");
  EXPECT_EQ(s.cursor_row(), 0);
  EXPECT_EQ(s.cursor_col(), 0);
  EXPECT_TRUE(s.cursor_visible());
}

TEST(TextScreenWrite, EraseLeftBlanksTheCellBehindTheCursorAcrossALineStart) {
  TextScreen s;
  // Leaves the cursor at row 1, column 2. The first erase takes the c, the second the b, and the
  // third steps back to row 0, column 79, and takes the last a.
  s.write(std::string(80, 'a') + "bc");
  s.erase_left();
  EXPECT_EQ(row_text(s, 1), "b");
  EXPECT_EQ(s.cursor_col(), 1);
  s.erase_left();
  s.erase_left();  // back over the wrap
  EXPECT_EQ(row_text(s, 1), "");
  EXPECT_EQ(row_text(s, 0), std::string(79, 'a'));
  EXPECT_EQ(s.cursor_row(), 0);
  EXPECT_EQ(s.cursor_col(), 79);
  TextScreen top;
  const std::uint64_t before = top.generation();
  top.erase_left();
  EXPECT_EQ(top.cursor_row(), 0);
  EXPECT_EQ(top.cursor_col(), 0);
  EXPECT_EQ(top.generation(), before) << "nothing to erase at the top left";
}

// The lit state of pixel (x, y) in a rendered text screen.
bool lit(const std::vector<std::uint8_t>& bits, int x, int y) {
  // Eight pixels a byte, the leftmost in the highest bit: x = 10 is in byte 1, shifted right by 7
  // - 2 = 5.
  return (bits[static_cast<std::size_t>(y) * kScreenStride + (x >> 3)] >> (7 - (x & 7))) & 1;
}

TEST(TextScreenRender, GlyphsFillNineByFourteenCellsWithABlankNinthColumn) {
  TextScreen s;
  s.put(24, 79, TextCell{'A', false});  // the last cell: bits at the right edge
  s.put(3, 10, TextCell{'W', true});
  s.set_cursor(0, 0, true);
  // Filled with a pattern first, so a render that only sets lit pixels and leaves dark ones alone
  // would fail.
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(kTextScreenHeight) * kScreenStride, 0xAA);
  s.render(bits.data(), false);
  long lit_count = 0;
  for (int y = 0; y < kTextScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const int r = y / kTextCellHeight, c = x / kTextCellWidth, gx = x % kTextCellWidth, gy = y % kTextCellHeight;
      bool want = false;
      // A glyph row is one byte, so column 8 of the cell has no font bit and must stay dark.
      if (r == 24 && c == 79) want = gx < 8 && (kTextFont['A'][static_cast<std::size_t>(gy)] & (0x80 >> gx));
      // The inverse cell flips as a whole, its ninth column too, which is therefore lit from top
      // to bottom.
      if (r == 3 && c == 10) want = !(gx < 8 && (kTextFont['W'][static_cast<std::size_t>(gy)] & (0x80 >> gx)));
      ASSERT_EQ(lit(bits, x, y), want) << "pixel (" << x << ", " << y << ")";
      lit_count += want;
    }
  EXPECT_GT(lit_count, 100);
}

TEST(TextScreenRender, TheCursorIsAnUnderlineInItsCellOnlyWhenAskedAndVisible) {
  TextScreen s;
  s.write("ab\ncd");  // cursor at row 1, column 2
  std::vector<std::uint8_t> plain(static_cast<std::size_t>(kTextScreenHeight) * kScreenStride);
  std::vector<std::uint8_t> with(plain.size());
  s.render(plain.data(), false);
  s.render(with.data(), true);
  for (int y = 0; y < kTextScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      // Column 2 covers x from 2 * 9 = 18 to 26, and row 1 starts at y = 14.
      const bool in_cursor = x >= 18 && x < 27 && y >= 14 + kTextCursorTop && y <= 14 + kTextCursorBottom;
      ASSERT_EQ(lit(with, x, y), in_cursor || lit(plain, x, y)) << "pixel (" << x << ", " << y << ")";
    }
  // Same cell, now hidden: asking for the cursor must then change nothing.
  s.set_cursor(1, 2, false);
  std::vector<std::uint8_t> hidden(plain.size());
  s.render(hidden.data(), true);
  EXPECT_EQ(hidden, plain);
}

TEST(TextFont, LatinOneGlyphsAreDrawnAndControlCodesBlank) {
  const TextGlyph blank{};
  for (unsigned c : {unsigned{'A'}, unsigned{'z'}, unsigned{'0'}, unsigned{'\\'}, 0xE9u, 0xFFu})
    EXPECT_NE(kTextFont[c], blank) << c;
  for (unsigned c : {0u, 0x0Du, 0x1Bu, 0x7Fu, 0x85u, 0x9Fu, unsigned{' '}}) EXPECT_EQ(kTextFont[c], blank) << c;
  EXPECT_NE(kTextFont['O'], kTextFont['0']);
}

}  // namespace
}  // namespace lifebench
