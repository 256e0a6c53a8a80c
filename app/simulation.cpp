#include "app/simulation.h"

#include <cstdlib>

#include "cells/display.h"
#include "cells/plane.h"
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
                     run_speed()};
}

void place_cursor_at(int x, int y) {
  int c = 0, r = 0;
  if (!cell_at_pixel(x, y, &c, &r)) return;
  curX = static_cast<std::int16_t>(c);
  curY = static_cast<std::int16_t>(r);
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
