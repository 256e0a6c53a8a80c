/*
 * Turns an accepted pad offer into a world of another size, then tells the one installed hook.
 */
#include "cells/worldswitch.h"

#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/plane_walk.h"
#include "cells/worldpad.h"
#include "menu/pads.h"

namespace lifebench {

namespace {

world_switched_hook switched = nullptr;

}  // namespace

void set_world_switched_hook(world_switched_hook hook) { switched = hook; }

void switch_world(const world_size& size) {
  change_world(size);
  cleardat();
  mod = 1;
  // Last, so that the hook finds the new size and mod already set.
  if (switched) switched();
}

bool offer_world(const stamp_source& stamp) {
  const world_pad pad = world_pad_for(stamp.cells.rule, stamp.width, stamp.height, world_size_now());
  if (pad.text.empty()) return false;
  // Asked before the offer is tested, so a note without one is still shown; W then switches
  // nothing.
  if (!padtext_asks(50, 50, pad.text.c_str(), 5, kTakeWorldKey) || !pad.offered) return false;
  switch_world(*pad.offered);
  return true;
}

void reset_worldswitch() { switched = nullptr; }

}  // namespace lifebench
