// The cells of a view at the system's own 5 pixels a cell, drawn straight
// into the framebuffer a word of eight cells at a time: the drawing behind
// display() (cells/view/display.h) at that scale.
//
// A cell's pixels are its square's outline, the cursor's its interior, the
// block outline's the gap lines: drawing one never touches the others.
#pragma once

#include <cstdint>

#include "cells/view/changed_words.h"
#include "cells/engine/plane.h"
#include "cells/view/view.h"

namespace lifebench {

// Which words of view `v` (5 pixels a cell, at most 136 x 60 cells) differ
// between planes `was` and `now`: bit w of columns[k] for the word of view
// column group k in view row w (cells/view/changed_words.h); answers their union.
inline std::uint64_t find_view_changes(plane_ptr was, plane_ptr now, const view_state& v,
                                       std::uint64_t (&columns)[kGroups]) {
  return system_world() ? changed_columns(was, now, columns) : changed_view_columns(was, now, v, columns);
}
// Draws those cells as they are in `now`, `columns` as find_view_changes
// left them: words equal in both planes are skipped,
// and the changed cells of a word (the XOR of its two words) are drawn
// together; rows where most words changed are drawn whole. The planes are
// not touched.
void draw_view_changes(plane_ptr was, plane_ptr now, const view_state& v, std::uint64_t (&columns)[kGroups]);

}  // namespace lifebench
