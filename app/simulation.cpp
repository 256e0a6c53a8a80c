#include "app/simulation.h"

#include <cstdlib>

#include "app/viewing.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/plane_walk.h"
#include "cells/view/view.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/host.h"
#include "platform/population_log.h"
#include "platform/run_speed.h"
#include "platform/screen.h"

namespace lifebench {

std::int16_t steps = -1;
std::uint64_t generations = 0;

void next_generation() {
  const bool observed = population_observed();
  if (observed && generations == 0) tell_population(0, population(new_ptr));
  temp_ptr = old_ptr;
  old_ptr = new_ptr;
  new_ptr = temp_ptr;
  temp_ptr = nullptr;
  generation();
  ++generations;
  if (observed) tell_population(generations, population(new_ptr));
}

void mystep() {
  if (steps != 0) {
    next_generation();
    if (steps != -1) --steps;
  }
  display();
  updpointer();
}

void m_pause(submenu*) { steps = 0; }
void m_step(submenu*) { steps = 1; }
void m_run(submenu*) { steps = -1; }

void m_seed(submenu*) {
  mod = 1;
  cleardat();
  lifebench::srand(static_cast<unsigned>(lifebench::time(nullptr)));
  randdata();
  generations = 0;
}

void m_celltoggle(submenu*) { set_cell(oldX, oldY, !cell_at(new_ptr, oldX, oldY)); }

void m_go_up(submenu*) { --curY; }
void m_go_down(submenu*) { ++curY; }
void m_go_left(submenu*) { --curX; }
void m_go_right(submenu*) { ++curX; }

WorldStatus world_status_now() {
  const life_rule& rule = world_rule();
  return WorldStatus{generations, population(new_ptr), steps == 0, rule == kLifeRule ? "" : rule_name(rule),
                     run_speed(), view_status()};
}

namespace {

// The way from cell `from` to cell `to` along a side of `side` cells as the
// view shows them: the difference of their view places when it shows both,
// else the shorter way round.
int way_along(int from, int to, int side, bool shown_from, int view_from, int view_to) {
  if (shown_from) return view_to - view_from;
  int d = wrap_position(to - from, side);
  if (d > side / 2) d -= side;
  return d;
}

}  // namespace

void place_cursor_at(int x, int y) {
  int c = 0, r = 0;
  if (!cell_at_pixel(x, y, &c, &r)) return;
  if (system_world()) {
    curX = static_cast<std::int16_t>(c);
    curY = static_cast<std::int16_t>(r);
    return;
  }
  // As a move by the click's offset on the screen, so that a block being
  // stretched follows the cursor round the edges as the screen shows it.
  const view_state& v = view_now();
  int u0 = 0, w0 = 0, u = 0, w = 0;
  const bool shown_x = view_column_of(v, oldX, &u0), shown_y = view_row_of(v, oldY, &w0);
  view_column_of(v, c, &u);
  view_row_of(v, r, &w);
  curX = static_cast<std::int16_t>(oldX + way_along(oldX, c, world_columns(), shown_x, u0, u));
  curY = static_cast<std::int16_t>(oldY + way_along(oldY, r, world_rows(), shown_y, w0, w));
}

void m_exit(submenu*) {
  closegraph();
  platform_exit(0);
}

void reset_simulation() {
  steps = -1;
  generations = 0;
}

}  // namespace lifebench
