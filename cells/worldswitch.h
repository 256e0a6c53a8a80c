// Switching the world to another size while the program runs: the world
// pad's offer taken (cells/worldpad.h) when a pattern is opened (named on
// the command line, dropped or pasted; "Read stamp from disk" offers no
// world, as the system reads a stamp into the world it has). The new world is empty (no cell of
// the old one is kept), drawn at once with its rim, its cursor and view at
// its top-left cell, no block; the program's own state that belongs to a
// world (its generation count, its undo history) is told through the hook
// the program installs.
#pragma once

#include "cells/formats/patternfile.h"
#include "cells/engine/world.h"

namespace lifebench {

// Called after every switch of the world's size; none at start.
using world_switched_hook = void (*)();
void set_world_switched_hook(world_switched_hook hook);  // null: none

// The world made `size` (change_world, cells/view/display.h), the screen cleared
// with the new world's rim (cleardat), mod = 1, then the hook.
void switch_world(const world_size& size);

// The pad about the size the stamp `stamp` asks of the world, when there is
// something to say (world_pad_for): an offer taken with W switches the
// world; a note is shown. Answers whether the world was switched.
bool offer_world(const stamp_source& stamp);

// Back to the state at program start: no hook.
void reset_worldswitch();

}  // namespace lifebench
