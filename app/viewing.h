// The workbench's view commands beyond the zoom actions (app/actions.h
// carries those): fitting the view to the live cells, the pointer's zoom
// and pan, and what the status says of the world's size and the view
// (cells/view/view.h).
#pragma once

#include <string>

namespace lifebench {

// The view due fitted to the live cells (the whole world when none lives);
// the next display draws it.
void fit_view_to_cells();

// The pointer's view targets (platform/program_link.h, ViewTargets): the
// view due zoomed about a screen pixel (zoom_about), panned by screen
// pixels (pan_by).
void view_zoom_about(int x, int y, int steps);
void view_pan(int dx, int dy);

// The world's size and the view, for the status (WorldStatus::view): "world
// 1024x1024 - view 448,482 at 2 px a cell", the view's top-left cell and its
// scale (or "at 16 cells a px" below one pixel a cell); "" for the system's
// world shown whole at 5 pixels a cell.
std::string view_status();

}  // namespace lifebench
