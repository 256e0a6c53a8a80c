/*
 * Keeps a grid of character cells with a cursor and draws it as one-bit pixels. write() and
 * erase_left() work at the cursor, while put() and set_cursor() take a position. Changes move
 * generation_, which tells a caller that an earlier render() is out of date.
 */
#include "host/common/text_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/screen.h"
#include "host/common/text_font.h"

namespace lifebench {

void TextScreen::clear() {
  for (auto& line : cells_) line.fill(TextCell{});
  row_ = col_ = 0;
  cursor_visible_ = true;
  ++generation_;
}

void TextScreen::scroll_up() {
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  // After the move the last row still holds its old text, so it has to be blanked.
  cells_.back().fill(TextCell{});
}

void TextScreen::new_line() {
  col_ = 0;
  if (row_ == kTextRows - 1) scroll_up();
  else ++row_;
}

void TextScreen::write(std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\n': new_line(); break;
      case '\r': col_ = 0; break;
      case '\b':
        if (col_ > 0) --col_;
        break;
      case '\t':
        // Column 3 goes to 8; column 75 would go to 80 and is held at 79.
        col_ = std::min(kTextColumns - 1, (col_ / 8 + 1) * 8);
        break;
      case '\a': break;
      default:
        cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(col_)] = TextCell{static_cast<std::uint8_t>(c), false};
        // Wrapping at once keeps col_ below kTextColumns, so the next character's index is valid.
        if (++col_ == kTextColumns) new_line();
        break;
    }
  }
  // Moves once per call, however long the text.
  ++generation_;
}

void TextScreen::erase_left() {
  if (col_ > 0) {
    --col_;
  } else if (row_ > 0) {
    --row_;
    col_ = kTextColumns - 1;
  } else {
    return;
  }
  cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(col_)] = TextCell{};
  ++generation_;
}

void TextScreen::put(int row, int col, TextCell cell) {
  if (row < 0 || row >= kTextRows || col < 0 || col >= kTextColumns) return;
  TextCell& c = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  // Setting a cell to what it already holds leaves generation_ alone, so repainting the same
  // screen does not make it look changed.
  if (c == cell) return;
  c = cell;
  ++generation_;
}

void TextScreen::set_cursor(int row, int col, bool visible) {
  // Clamped before the comparison, so a position outside the grid counts as the edge cell it lands
  // on.
  row = std::clamp(row, 0, kTextRows - 1);
  col = std::clamp(col, 0, kTextColumns - 1);
  if (row == row_ && col == col_ && visible == cursor_visible_) return;
  row_ = row;
  col_ = col;
  cursor_visible_ = visible;
  ++generation_;
}

void TextScreen::render(std::uint8_t* bits, bool cursor) const {
  // set() only turns bits on, so the buffer must start dark.
  std::memset(bits, 0, static_cast<std::size_t>(kTextScreenHeight) * kScreenStride);
  // For x = 10 this is byte 1 of the row, mask 0x20.
  auto set = [bits](int x, int y) { bits[static_cast<std::size_t>(y) * kScreenStride + (x >> 3)] |= 0x80 >> (x & 7); };
  for (int r = 0; r < kTextRows; ++r)
    for (int c = 0; c < kTextColumns; ++c) {
      const TextCell& cell = at(r, c);
      const TextGlyph& glyph = kTextFont[cell.ch];
      const bool under = cursor && cursor_visible_ && r == row_ && c == col_;
      for (int gy = 0; gy < kTextCellHeight; ++gy) {
        // Nine pixels: the glyph's eight and a blank ninth column.
        unsigned line = static_cast<unsigned>(glyph[static_cast<std::size_t>(gy)]) << 1;
        // All nine bits flip, the blank column too, so reversed neighbours join without a gap.
        if (cell.reverse) line ^= 0x1FF;
        if (under && gy >= kTextCursorTop && gy <= kTextCursorBottom) line = 0x1FF;
        if (line == 0) continue;
        const int y = r * kTextCellHeight + gy;
        for (int gx = 0; gx < kTextCellWidth; ++gx)
          if (line & (0x100 >> gx)) set(c * kTextCellWidth + gx, y);
      }
    }
}

}  // namespace lifebench
