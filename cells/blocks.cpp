/*
 * Edits the marked block by walking its cells row by row: one callback gets a cell's present state
 * and answers the new one, a second runs after each row. Fill, empty and reverse are such callback
 * pairs. In the system world the block is cut at the edges, elsewhere it wraps round them. The
 * menu handlers and mark_block() set the state the walks rely on: blockon, the corner in blockX
 * and blockY, and the cursor.
 */
#include "cells/blocks.h"

#include <algorithm>

#include "cells/view/display.h"
#include "cells/engine/plane.h"

namespace lifebench {

// Set just before each callback by each_wrapped() and eachblk_inside(), so that it can tell which
// cell it answers for; eachblk() leaves them alone in the system world.
int walked_column = 0, walked_row = 0;

std::int16_t failflag = 0;

namespace {

// The walk of a block in a world whose blocks wrap: its cells from its
// first, round the edges (block_span_now), all inside the world.
void each_wrapped(blkfn funct, blklf functlf) {
  const block_span span = block_span_now();
  const int columns = world_columns(), rows = world_rows();
  for (int j = 0; j < span.rows.count; ++j) {
    // In a world of 60 rows, a span of 4 from row 58 visits 58, 59, 0 and 1.
    const int r = (span.rows.first + j) % rows;
    for (int i = 0; i < span.columns.count; ++i) {
      const int c = (span.columns.first + i) % columns;
      walked_column = c;
      walked_row = r;
      set_cell(c, r, funct(cell_at(new_ptr, c, r) ? 1 : 0) != 0);
    }
    functlf();
  }
}

}  // namespace

// In the system world the callbacks run for the whole rectangle, cells outside included: those
// read as 0 and their answer is dropped. A callback that counts its calls thus stays in step with
// the block.
void eachblk(blkfn funct, blklf functlf) {
  failflag = 0;
  if (blockon == 0) return;
  if (!system_world()) {
    each_wrapped(funct, functlf);
    return;
  }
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
  if (!system_world()) {
    each_wrapped(funct, functlf);
    return;
  }
  const block_bounds b = block_rect();
  // Columns -5 to 3 are walked as 0 to 3; rows outside get no callback at all, not even functlf.
  for (int j = std::max(b.top, 0); j <= std::min(b.bottom, kRows - 1); ++j) {
    for (int i = std::max(b.left, 0); i <= std::min(b.right, kColumns - 1); ++i) {
      walked_column = i;
      walked_row = j;
      set_cell(i, j, funct(cell_at(new_ptr, i, j) ? 1 : 0) != 0);
    }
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
  blockX = static_cast<std::int16_t>(wrap_position(curX, world_columns()));
  blockY = static_cast<std::int16_t>(wrap_position(curY, world_rows()));
  anchor_travel();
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
  const int x = wrap_position(cursor_col, world_columns()), y = wrap_position(cursor_row, world_rows());
  // The travel keeps what wrapping takes off: in a world 136 columns wide, cursor_col 140 gives x
  // 4 and travel 136.
  set_travel(cursor_col - x, cursor_row - y);
  curX = static_cast<std::int16_t>(x);
  curY = static_cast<std::int16_t>(y);
  if (curX != oldX || curY != oldY) {
    updpointer();  // moves the cursor and draws the outline from there
  } else {
    onblk();
  }
}

void reset_blocks() { failflag = 0; }

}  // namespace lifebench
