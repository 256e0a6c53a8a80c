/*
 * Replaces the whole world with one stamp, resetting generation count, hand, pause state and view
 * around a single open_stamp call.
 */
#include "app/fresh_open.h"

#include "app/simulation.h"
#include "cells/blocks.h"
#include "cells/engine/plane.h"
#include "cells/engine/worldcopy.h"
#include "cells/opening.h"
#include "cells/view/display.h"
#include "cells/view/live_extent.h"
#include "cells/view/view.h"

namespace lifebench {

std::string open_fresh(const stamp_source& stamp) {
  put_world(world_cells{});
  generations = 0;
  const std::string note = open_stamp(stamp);
  m_unblock(nullptr);  // placed, not in hand
  m_pause(nullptr);
  // Measures the new plane's live cells, so it must follow open_stamp.
  fit_view(live_columns(new_ptr), live_rows(new_ptr));
  mod = 1;
  return note;
}

}  // namespace lifebench
