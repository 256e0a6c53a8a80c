#include "app/viewing.h"

#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/view/view.h"

namespace lifebench {

std::string view_status() {
  // The view the next display shows: a zoom asked for is told at once.
  const view_state& v = view_next();
  if (system_world() && v.scale == 5) return "";
  return "world " + world_size_name(world_size_now()) + " - view " + std::to_string(v.x) + "," + std::to_string(v.y) +
         " at " + std::to_string(v.scale) + " px a cell";
}

}  // namespace lifebench
