// The running world: the idle step, the run state, the generation count and
// the application's simulation commands (Pause, Step, Run, Seed, the cell
// toggle, the four cursor moves and Exit). Every command ignores its node.
// The redraw flag `mod` is the display's (cells/view/display.h): the block and
// stamp commands set it as the simulation's commands do.
#pragma once

#include <cstdint>

#include "cells/view/display.h"
#include "menu/command.h"
#include "platform/program_link.h"

namespace lifebench {

// Generations still to run: -1 without end (the start), 0 paused, n > 0 that
// many more and then paused.
extern std::int16_t steps;
// Generations computed since the world was last cleared or seeded: 0 at
// start-up, 0 again after Seed, one more for every generation an idle step
// computes.
extern std::uint64_t generations;

// One generation, drawn nowhere: the planes exchange roles (the next
// generation, with every edit since the last display, becomes the current
// one), generation() computes the new next generation and generations
// counts it. While someone observes the population (platform/population_log.h)
// it is told: generation 0's, of the world the first generation is computed
// from, when the count stands at 0, and then the new generation's.
void next_generation();
// One idle step. Unless paused: next_generation(), and a count is
// decreased. Always: display(), then updpointer().
void mystep();

void m_pause(submenu* node);  // steps = 0
void m_step(submenu* node);   // steps = 1
void m_run(submenu* node);    // steps = -1
// mod = 1; cleardat(); srand(time(nullptr)); randdata(); generations = 0.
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
// The world's status for the host (platform/program_link.h): generations,
// the live cells of the world as drawn next, whether it is paused, the
// world's rule unless it is Life, the run speed, and the world's size and
// view unless they are the system's (app/viewing.h).
WorldStatus world_status_now();
// Places the cursor on the cell at screen pixel (x, y), as the cursor moves
// do: the next updpointer() moves it there. Nothing for a pixel outside the
// world.
void place_cursor_at(int x, int y);
// Closes graphics and ends the process with status 0.
[[noreturn]] void m_exit(submenu* node);

// Back to the state at program start: running without end (steps -1), no
// generations counted.
void reset_simulation();

}  // namespace lifebench
