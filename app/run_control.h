// A rule that came from a host (the page's rule box) while the world was
// being computed without drawing (a run to a generation, a search for its
// repetition, whose answer a change of rule would spoil), held until the
// world is in front again (app/actions.h sets it there).
#pragma once

#include "cells/engine/rule.h"

namespace lifebench {

// Holds `rule` for set_held_rule(); a later one takes its place.
void hold_rule(const life_rule& rule);

// Sets the rule held back, if any, as the world's.
void set_held_rule();

// Back to the state at program start: no rule held.
void reset_run_control();

}  // namespace lifebench
