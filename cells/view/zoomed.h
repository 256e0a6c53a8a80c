// The cells of a view zoomed out, at 2 or 1 pixels a cell (cells/view/view.h):
// each cell lights or darkens its whole s x s block of pixels, drawn
// straight into the framebuffer a word of eight cells at a time (at 1 pixel
// a cell a word is one byte of a pixel row, at 2 pixels two bytes of two).
//
// At these scales nothing lies between the cells: the cursor's mark and the
// block outline are drawn over cells' pixels, and taking either away draws
// the cells beneath it again from the plane the screen shows (repaint).
#pragma once

#include "cells/engine/plane.h"
#include "cells/view/view.h"

namespace lifebench {

// Draws the cells of zoomed view `v` that differ between planes `was` and
// `now`, as they are in `now`. Answers whether any did. The planes are not
// touched.
bool draw_zoomed_changes(plane_ptr was, plane_ptr now, const view_state& v);

// Draws again, as plane `shown` has them, the cells of zoomed view `v`
// whose pixels meet the rectangle from (x1, y1) to (x2, y2), corners
// included and in any order; nothing outside the view's cells is touched.
void repaint_cells(plane_ptr shown, const view_state& v, int x1, int y1, int x2, int y2);

// Darkens every pixel of the rectangle from (x1, y1) to (x2, y2), corners
// included, inside the screen; the colour and fill style stay.
void clear_pixels(int x1, int y1, int x2, int y2);

}  // namespace lifebench
