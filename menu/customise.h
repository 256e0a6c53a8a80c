// Menu customisation: the commands that reshape the menus while the program
// runs.
//
// Each acts on the node the menu engine hands to every command: the entry
// chosen from a menu, or, run as a hotkey, the highlighted node of the
// innermost open menu (its header when nothing is highlighted, the root when
// no menu is open). They change fields that the layout reads every time a
// menu is shown, so the change shows the next time the menu concerned opens;
// only the moves redraw at once.
//
// Since the root is the top-level menu's header and its own opener, the
// layout commands applied to the root reshape the top-level menu itself: any
// direction but 2 makes it a column. Applied to the header of a submenu they
// change nothing that shows.
#pragma once

namespace lifebench {

struct submenu;

// direction = 3: the entry is hidden (not drawn, takes no room, skipped by
// the highlight and by letters).
void mk_invisible(submenu* one);
// direction = 2: the submenu the entry opens is laid out as a row.
void mk_horiz(submenu* one);
// direction = 1: the submenu the entry opens is a column; a hidden entry is
// shown again.
void mk_vert(submenu* one);
// style - 1, from 0 on to 14: 9, 8, ..., 0, 14, ..., 10, 9; the backdrop of
// the submenu the entry opens.
void delta_style(submenu* one);
// direction = 1 on every node of the node's menu, header included: every
// entry is shown again and every submenu opened from it becomes a column.
void mk_visible(submenu* one);

// Move the menu that holds the node one pixel right, left, up or down: the
// backdrop recorded in glob_x, glob_y, memory is removed, the position
// remembered in the menu's header changes, and the menu is drawn there at
// once (recording its new backdrop) unless a key is waiting at the keyboard
// or on the key stack: then memory is null and the drawing waits until the
// keys have been read. A menu pushed past the right or bottom edge is pulled
// back to x 10 or y 6 as it is drawn. A move left or up that would put the
// whole backdrop off the screen (its right or bottom edge below 0) is not
// made: the remembered position stays.
void MM_right(submenu* one);
void MM_left(submenu* one);
void MM_up(submenu* one);
void MM_down(submenu* one);

}  // namespace lifebench
