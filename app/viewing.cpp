#include "app/viewing.h"

#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/view/view.h"

namespace lifebench {

void view_zoom_about(int x, int y, int steps) { zoom_about(x, y, steps); }

void view_pan(int dx, int dy) { pan_by(dx, dy); }

std::string view_status() {
  // The view the next display shows: a zoom asked for is told at once.
  const view_state& v = view_next();
  if (system_world() && v.scale == 5) return "";
  const std::string zoom =
      v.shrink > 1 ? std::to_string(v.shrink) + " cells a px" : std::to_string(v.scale) + " px a cell";
  return "world " + world_size_name(world_size_now()) + " - view " + std::to_string(v.x) + "," + std::to_string(v.y) +
         " at " + zoom;
}

}  // namespace lifebench
