// The block walk and the block commands.
//
// A block is the rectangle of cells between a corner and the cursor (see
// block_rect in cells/view/display.h). Every operation on its cells goes through
// eachblk: fill, empty and reverse here, writing and stamping a stamp file
// elsewhere.
#pragma once

#include <cstdint>

#include "menu/command.h"

namespace lifebench {

// Set to 0 by every eachblk; the stamp file callbacks raise it when a file
// goes wrong.
extern std::int16_t failflag;

// Cell callback: takes the cell's present value (0 dead, 1 live) and answers
// its new value (any non-zero value means live).
using blkfn = std::int16_t (*)(std::int16_t);
// End-of-row callback.
using blklf = void (*)();

// Walks the block's cells: failflag = 0; nothing more when there is no block;
// otherwise for each row top to bottom, for each column left to right,
// funct(present value) and the cell set to its answer by the edit rule
// (cells/engine/plane.h), then functlf() at the end of the row. In the system's
// world, cells of the rectangle that lie outside the world are visited in
// order all the same, with present value 0, but never edited. In every other
// world the block wraps round the world's edges as the torus does, at most
// the world's size: its cells from its first (block_span_now,
// cells/view/display.h), every one inside. Draws nothing; does not touch mod.
void eachblk(blkfn funct, blklf functlf);
// The same walk over only the part of the block inside the world: rows and
// columns outside it are skipped, and functlf() is called after each row
// inside. Its work is bounded by the world, however far the block reaches.
// Outside the system's world, where every cell of a block is inside, the
// same walk as eachblk.
void eachblk_inside(blkfn funct, blklf functlf);
// The world cell eachblk_inside calls funct for, while it is called.
extern int walked_column, walked_row;

// Through eachblk_inside: their work is bounded by the world, however far
// a stamp block reaches past it.
void fillblk();     // every cell of the block live
void emptyblk();    // every cell of the block dead
void reverseblk();  // every cell of the block inverted

std::int16_t fillit(std::int16_t it);   // 1
void filllf();                          // nothing
std::int16_t emptyit(std::int16_t it);  // 0
void emptylf();                         // nothing
std::int16_t revit(std::int16_t it);    // 1 when it is 0, else 0
void revlf();                           // nothing

// "Begin block": drops the block (erasing its outline) when there is one,
// otherwise anchors one at the cursor; in both cases the fixed corner takes
// the requested cursor position (curX, curY) wrapped into the world, and the
// cursor's way is counted from there (anchor_travel, cells/view/display.h). Draws
// nothing new: the outline appears at the next cursor move.
void m_beginblk(submenu* node);
// "Unbegin block": erases the outline, if any, and drops the block.
void m_unblock(submenu* node);
// "Fill block", "Empty block", "Reverse cells": mod = 1, then the operation.
void m_fill(submenu* node);
void m_empty(submenu* node);
void m_reverse(submenu* node);

// Makes the block an anchored one from the fixed corner (corner_col,
// corner_row), inside the world, to the cursor, moved to (cursor_col,
// cursor_row): the old outline is erased and the new one drawn at once. In
// the system's world the cursor's cell is inside it too; in any other it
// may lie past an edge (a block that runs round it), and the cursor goes to
// that cell round the torus.
void mark_block(int corner_col, int corner_row, int cursor_col, int cursor_row);

// Back to the state at program start: failflag 0.
void reset_blocks();

}  // namespace lifebench
