// The workbench's commands on the view (cells/view/view.h), beside the system's
// keys: zooming out and in, centred on the cursor, and what the status says
// of the world's size and the view.
#pragma once

#include <string>

#include "platform/program_link.h"

namespace lifebench {

// Carries out the view's actions (zoom_out, zoom_in): the view due at the
// next scale, centred on the cursor; the next display draws it. False for
// every other action, which is not the view's.
bool view_action(Action action);

// The world's size and the view, for the status (WorldStatus::view): "world
// 1024x1024 - view 448,482 at 2 px a cell", the view's top-left cell and its
// scale; "" for the system's world shown whole at 5 pixels a cell.
std::string view_status();

}  // namespace lifebench
