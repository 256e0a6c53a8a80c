// Where a plane's live cells lie, for fitting the view to them
// (fit_view, cells/view/view.h): along each side of the torus the shortest
// run of cells, round the edge where that is shorter, that holds every
// live cell; that is, everything but the longest run of empty columns
// (rows), counted round the edge.
#pragma once

#include <vector>

#include "cells/engine/plane.h"
#include "cells/view/view.h"

namespace lifebench {

// The run of columns and of rows that holds plane p's live cells (count 0
// when none lives).
live_run live_columns(plane_ptr p);
live_run live_rows(plane_ptr p);

// The same for a side of taken.size() places, place i taken when
// taken[i]: the shortest run, round the edge, holding every taken place.
live_run taken_run(const std::vector<bool>& taken);

}  // namespace lifebench
