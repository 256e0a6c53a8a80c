// The pointer (mouse or touch) over the screen, as the program takes it
// (the pointer target, platform/program_link.h):
//
// With the world in front (the idle steps, no menu, pad or prompt):
//   - a press on a cell places the cursor there, as a click always has;
//   - a drag with the drawing button is Golly's pencil: once the pointer,
//     held, reaches another cell, the cell pressed and every cell on the
//     way take the value opposite to the pressed cell's (a stroke started
//     on an empty cell draws, one started on a live cell erases), running
//     or paused; the whole stroke is one change for undo. A press and
//     release on one cell (a click) changes no cell;
//   - a press with the marking button (right, or Shift) anchors a block at
//     the cell, and the drag stretches it to where the pointer is.
// With a paste in hand (floating, cells/stamphand.h), a press with the
// drawing button places it at the cell instead (place_hand, app/editing.h),
// and the pointer moving with no button held (a hover) takes the cursor,
// and the paste with it, to the cell under it.
// While the menus wait for a key, a press does what a click on the menus
// means (menu/menupointer.h); the marking button does nothing there.
// Anywhere else the pointer does nothing. Points off the world draw
// nothing; a stroke that leaves the world and comes back starts afresh
// where it comes back.
#pragma once

#include "platform/program_link.h"

namespace lifebench {

void pointer_event(const PointerEvent& event);
// Whether hovers are wanted now (the hover query, platform/program_link.h):
// while a paste is in hand.
bool pointer_hover_wanted_now();

// Back to the state at program start: no stroke. For tests.
void reset_pointer();

}  // namespace lifebench
