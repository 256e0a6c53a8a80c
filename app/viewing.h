// The pointer's view targets, and what the status says of the world's size
// and the view (cells/view/view.h; the zoom's and the fit's actions are
// app/actions.h's).
#pragma once

#include <string>

namespace lifebench {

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
