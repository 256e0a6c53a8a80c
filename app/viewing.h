// What the status says of the world's size and the view (cells/view/view.h;
// the zoom's actions are app/actions.h's).
#pragma once

#include <string>


namespace lifebench {

// The world's size and the view, for the status (WorldStatus::view): "world
// 1024x1024 - view 448,482 at 2 px a cell", the view's top-left cell and its
// scale; "" for the system's world shown whole at 5 pixels a cell.
std::string view_status();

}  // namespace lifebench
