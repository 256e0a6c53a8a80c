// The running world: the idle step, the run state, the redraw flag and the
// application's simulation commands (Pause, Step, Run, Seed, the cell toggle,
// the four cursor moves and Exit). Every command ignores its node.
#pragma once

#include <cstdint>

#include "menu/command.h"

namespace lifebench {

// Generations still to run: -1 without end (the start), 0 paused, n > 0 that
// many more and then paused.
extern std::int16_t steps;
// 1 once a command changed the world or the screen outside the generation
// step; the main loop clears it after bringing the screen up to date.
extern std::int16_t mod;

// One idle step. Unless paused: the planes exchange roles (the next
// generation, with every edit since the last display, becomes the current
// one), generation() computes the new next generation, and a count is
// decreased. Always: display(), then updpointer().
void mystep();

void m_pause(submenu* node);  // steps = 0
void m_step(submenu* node);   // steps = 1
void m_run(submenu* node);    // steps = -1
// mod = 1; cleardat(); srand(time(nullptr)); randdata().
void m_seed(submenu* node);
// Toggles the cell under the drawn cursor (oldX, oldY) by the edit rule; the
// next display draws it. Does not set mod.
void m_celltoggle(submenu* node);
// Move the requested cursor position by one; the next updpointer() wraps it
// and moves the cursor.
void m_go_up(submenu* node);
void m_go_down(submenu* node);
void m_go_left(submenu* node);
void m_go_right(submenu* node);
// Closes graphics and ends the process with status 0.
[[noreturn]] void m_exit(submenu* node);

}  // namespace lifebench
