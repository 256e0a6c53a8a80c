#include "cells/blocks.h"

#include <algorithm>

#include "cells/display.h"
#include "cells/plane.h"

namespace lifebench {

std::int16_t failflag = 0;

void eachblk(blkfn funct, blklf functlf) {
  failflag = 0;
  if (blockon == 0) return;
  const block_bounds b = block_rect();
  for (int j = b.top; j <= b.bottom; ++j) {
    const bool row_inside = j >= 0 && j < kRows;
    for (int i = b.left; i <= b.right; ++i) {
      const bool inside = row_inside && i >= 0 && i < kColumns;
      const std::int16_t present = inside && cell_at(new_ptr, i, j) ? 1 : 0;
      const bool value = funct(present) != 0;
      if (inside) set_cell(i, j, value);
    }
    functlf();
  }
}

void eachblk_inside(blkfn funct, blklf functlf) {
  failflag = 0;
  if (blockon == 0) return;
  const block_bounds b = block_rect();
  for (int j = std::max(b.top, 0); j <= std::min(b.bottom, kRows - 1); ++j) {
    for (int i = std::max(b.left, 0); i <= std::min(b.right, kColumns - 1); ++i)
      set_cell(i, j, funct(cell_at(new_ptr, i, j) ? 1 : 0) != 0);
    functlf();
  }
}

std::int16_t fillit(std::int16_t) { return 1; }
void filllf() {}
std::int16_t emptyit(std::int16_t) { return 0; }
void emptylf() {}
std::int16_t revit(std::int16_t it) { return it == 0 ? 1 : 0; }
void revlf() {}

// Cells outside the world are never edited, so only the part inside is
// walked: a stamp block may reach far beyond it.
void fillblk() { eachblk_inside(fillit, filllf); }
void emptyblk() { eachblk_inside(emptyit, emptylf); }
void reverseblk() { eachblk_inside(revit, revlf); }

void m_beginblk(submenu*) {
  if (blockon != 0) {
    offblk();
    blockon = 0;
  } else {
    blockon = 1;
  }
  blockX = static_cast<std::int16_t>(wrap_position(curX, kColumns));
  blockY = static_cast<std::int16_t>(wrap_position(curY, kRows));
}

void m_unblock(submenu*) {
  if (blockon != 0) offblk();
  blockon = 0;
}

void m_fill(submenu*) {
  mod = 1;
  fillblk();
}

void m_empty(submenu*) {
  mod = 1;
  emptyblk();
}

void m_reverse(submenu*) {
  mod = 1;
  reverseblk();
}

void mark_block(int corner_col, int corner_row, int cursor_col, int cursor_row) {
  if (blockon != 0) offblk();
  blockon = 1;
  blockX = static_cast<std::int16_t>(corner_col);
  blockY = static_cast<std::int16_t>(corner_row);
  curX = static_cast<std::int16_t>(cursor_col);
  curY = static_cast<std::int16_t>(cursor_row);
  if (curX != oldX || curY != oldY) {
    updpointer();  // moves the cursor and draws the outline from there
  } else {
    onblk();
  }
}

void reset_blocks() { failflag = 0; }

}  // namespace lifebench
