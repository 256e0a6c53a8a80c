// The workbench's run control, as hosts ask for it (platform/program_link.h):
// faster and slower move the run speed a step (platform/run_speed.h) at
// once, wherever the program is; the rule, a generation to go to and the
// run until the world repeats use the text screen, so they wait until the
// world is in front (no menu, pad or command open) and the main loop
// carries them out there, in the order they were asked for.
#pragma once

#include "cells/engine/rule.h"
#include "platform/program_link.h"

namespace lifebench {

// Takes the run-control actions (faster, slower, ask_rule,
// go_to_generation, until_repeat); false for every other action, which it
// leaves alone.
bool run_control_action(Action action);

// Carries out the run-control actions that wait, oldest first, and sets a
// rule held back (hold_rule). The main loop calls it while the world is in
// front.
void run_waiting_control();

// A rule that came from a host (the page's rule box) while the world was
// being computed without drawing (a run to a generation, a search for its
// repetition, whose answer a change of rule would spoil): set by the next
// run_waiting_control(). A later one takes its place.
void hold_rule(const life_rule& rule);

// Back to the state at program start: nothing waits, no rule held.
void reset_run_control();

}  // namespace lifebench
