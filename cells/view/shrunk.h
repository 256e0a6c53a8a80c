// The cells of a view below one pixel a cell (cells/view/view.h): a pixel
// for each n x n square of cells, n the view's shrink, lit where any of its
// cells lives. The pixels are worked out from whole plane words (the OR of
// each square's rows, then of its columns' bits), straight into the
// framebuffer's rows.
#pragma once

#include "cells/engine/plane.h"
#include "cells/view/view.h"

namespace lifebench {

// Draws every pixel of shrunk view `v` as plane `now` has its cells, when
// any word it shows differs between `was` and `now`; answers whether one
// did. The planes are not touched.
bool draw_shrunk_changes(plane_ptr was, plane_ptr now, const view_state& v);

// Draws again, as plane `shown` has them, the pixels of shrunk view `v`
// inside the rectangle from (x1, y1) to (x2, y2), corners included and in
// any order; nothing outside the view's pixels is touched.
void repaint_shrunk(plane_ptr shown, const view_state& v, int x1, int y1, int x2, int y2);

}  // namespace lifebench
