// The workbench's commands on the view (cells/view/view.h), beside the system's
// keys: zooming out and in, centred on the cursor, and what the status says
// of the world's size and the view.
#pragma once

#include <string>

#include "platform/program_link.h"

namespace lifebench {

// Carries out the view's actions: zoom_out and zoom_in, the view due at the
// next zoom level (cells/view/view.h), centred on the cursor; fit, the view
// due fitted to the live cells (the whole world when none lives). The next
// display draws it. False for every other action, which is not the view's.
bool view_action(Action action);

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
