// The workbench's run control, as hosts ask for it (platform/program_link.h):
// faster and slower move the run speed a step (platform/run_speed.h) at
// once, wherever the program is; the rule, a generation to go to and the
// run until the world repeats use the text screen, so they wait until the
// world is in front (no menu, pad or command open) and the main loop
// carries them out there, in the order they were asked for.
#pragma once

#include "platform/program_link.h"

namespace lifebench {

// Takes the run-control actions (faster, slower, ask_rule,
// go_to_generation, until_repeat); false for every other action, which it
// leaves alone.
bool run_control_action(Action action);

// Carries out the run-control actions that wait, oldest first. The main
// loop calls it while the world is in front.
void run_waiting_control();

// Back to the state at program start: nothing waits.
void reset_run_control();

}  // namespace lifebench
