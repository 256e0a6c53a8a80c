// Which words differ between the two planes, found many words at a time:
// the scan behind the display's redraw of changed cells.
//
// Whole words are compared: bits 8..15 are zero in every word of a plane,
// so that this is a difference in the cells, and were they not, the display
// would only redraw a word that had not changed. With SSE2 the words are
// compared sixteen at a time.
#pragma once

#include <cstdint>

#include "cells/engine/plane.h"
#include "cells/view/view.h"

namespace lifebench {

// Words a[0 .. n - 1] against b[0 .. n - 1], n from 0 to 64: bit i set when
// word i differs. May read up to 15 words past a + n and b + n, which the
// planes hold (cells/engine/plane.h).
std::uint64_t changed_run(const std::int16_t* a, const std::int16_t* b, int n);

// Which words of view v's column groups differ between planes a and b, for a
// view of at most 64 rows: bit w of columns[k] set when the word of view
// column group k (world group v.x / 8 + k, round the torus) in view row w
// (world row v.y + w, round the torus) does; answers the union of the
// columns. `columns` holds one element a view column group.
std::uint64_t changed_view_columns(plane_ptr a, plane_ptr b, const view_state& v, std::uint64_t* columns);

// The whole planes of the 136 x 60 world, which its view shows whole: bit r
// of columns[g] set when word [g][r] differs; answers the union.
std::uint64_t changed_columns(plane_ptr a, plane_ptr b, std::uint64_t (&columns)[kGroups]);

}  // namespace lifebench
