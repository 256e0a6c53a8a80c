// Menu layout, drawing and the highlight.
//
// A menu's content is an optional title box (its opener's longname, when not
// empty) followed by one box per shown entry, in list order, in a row (the
// opener's direction is 2) or a column (anything else), with no gaps:
// neighbouring boxes share their border line, and every box has the width of
// its own text. The content stands on a backdrop (menu/pads.h) in the
// opener's style.
//
// Placing: a menu opens at the position remembered in its header, or, when
// that is (0, 0), with its backdrop's corner on its opener's anchor (content
// at belowx + 10, belowy + 6). One that would pass the right edge is pulled
// back to x = 10, one that would pass the bottom to y = 6, and the position
// is remembered. An entry's anchor is the lower-left corner of its box in a
// row and the upper-right corner in a column.
//
// glob_x, glob_y and memory describe the backdrop of the innermost menu on
// the screen; update_submenu overwrites them, so a caller must first remove
// that backdrop or keep the three values.
#pragma once

#include <cstdint>

#include "menu/command.h"

namespace lifebench {

struct submenu;

extern std::int16_t accumx, accumy;  // measured size; drawing position
extern std::int16_t glob_x, glob_y;  // content origin of the innermost menu
extern void* memory;                 // its saved screen; null when none

// After a command run outside the menus' own drawing (a menu move run as a
// hotkey, say) left a menu backdrop drawn: puts back what lay under it,
// frees its saved image and clears memory. Nothing when memory is null.
void drop_stray_menu();

std::int16_t maxof(std::int16_t a, std::int16_t b);

// Calls `funct` on every shown entry after `it` (a header: every shown entry
// of its menu), in list order; hidden entries (direction 3) are skipped.
void doeach_entry(submenu* it, fn funct);

// Adds one entry to the measurement in accumx, accumy.
void accum_size(submenu* one);
// Measures the menu whose header is `it` into accumx, accumy.
void prep_submenu(submenu* it);
// Draws one entry's box at (accumx, accumy), records its startx, starty and
// its anchor, and advances the drawing position.
void dump_text(submenu* one);
// Draws the title and the shown entries with the content origin at (x, y).
void dump_submenu(std::int16_t x, std::int16_t y, submenu* it);

// Places the menu whose header is `it`, remembers its position in the
// header, saves the screen under its backdrop and draws it; glob_x, glob_y
// and memory describe the new backdrop. Answers 1.
//
// A menu that cannot fit even at x 10 and y 6 is not drawn: a text pad says
// "Menu doesn't fit on screen" (waiting for a key), memory becomes null,
// the_key becomes <KEY-ESC> in place of the key that dismissed the pad (so
// the open menus take the menu as closed, and that key chooses nothing),
// nothing else changes (the remembered position, glob_x and glob_y stay),
// and the answer is 0.
int update_submenu(submenu* it);

// The highlight of an entry: the rectangle (startx + 2, starty + 2) -
// (startx + sizex - 2, starty + sizey - 2). cursdo draws it in the current
// colour, curson in colour 15, cursoff in colour 0 (erasing it from the
// box's cleared inside). A header (null prev) draws nothing.
void cursdo(submenu* it);
void curson(submenu* it);
void cursoff(submenu* it);

// Back to the state at program start. For tests.
void reset_layout();

}  // namespace lifebench
