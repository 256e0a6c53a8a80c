// The text screen of the window: 80 x 25 character cells of 9 x 14 pixels,
// 720 x 350 in all, like a PC's monochrome text mode, with a text cursor.
//
// write() is teletype output as a PC console gives it: "\n" goes to the
// start of the next line (a C program's line break on DOS), "\r" to the
// start of this one, "\b" one cell left (not past the start of the line,
// nothing erased), "\t" to the next multiple of 8 columns, "\a" is ignored;
// every other byte is a character of the font's Latin-1 set. Writing in the
// last column moves the cursor to the start of the next line; a line break
// on the last row scrolls the screen up one line, the top line lost and a
// blank one below.
//
// The terminal emulation (host/console/terminal.h) instead sets cells and
// the cursor directly.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lifebench {

constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kTextCellWidth = 9;
constexpr int kTextCellHeight = 14;
constexpr int kTextScreenHeight = kTextRows * kTextCellHeight;  // 350; 720 wide, as the graphics screen
// The cursor: these pixel rows of its cell lit (a PC's underline cursor).
constexpr int kTextCursorTop = 11;
constexpr int kTextCursorBottom = 12;

struct TextCell {
  std::uint8_t ch = ' ';
  bool reverse = false;  // dark on lit
  bool operator==(const TextCell&) const = default;
};

class TextScreen {
 public:
  TextScreen() { clear(); }

  // All cells blank, the cursor shown at the top left.
  void clear();
  void write(std::string_view text);
  // Line input's Backspace: the cursor one cell back (to the last column of
  // the line above from the first column), and that cell blanked.
  void erase_left();

  void put(int row, int col, TextCell cell);
  void set_cursor(int row, int col, bool visible);

  const TextCell& at(int row, int col) const { return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
  int cursor_row() const { return row_; }
  int cursor_col() const { return col_; }
  bool cursor_visible() const { return cursor_visible_; }
  // Moves whenever a cell or the cursor changes.
  std::uint64_t generation() const { return generation_; }

  // Draws the screen into `bits`: kTextScreenHeight rows of 90 bytes,
  // packed as the graphics framebuffer, lit pixels set; with `cursor` (and
  // the cursor visible) its underline too.
  void render(std::uint8_t* bits, bool cursor) const;

 private:
  void new_line();
  void scroll_up();

  std::array<std::array<TextCell, kTextColumns>, kTextRows> cells_{};
  int row_ = 0, col_ = 0;
  bool cursor_visible_ = true;
  std::uint64_t generation_ = 0;
};

}  // namespace lifebench
