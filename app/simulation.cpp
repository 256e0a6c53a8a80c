#include "app/simulation.h"

#include <cstdlib>

#include "cells/display.h"
#include "cells/plane.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/screen.h"

namespace lifebench {

std::int16_t steps = -1;
std::int16_t mod = 0;

void mystep() {
  if (steps != 0) {
    temp_ptr = old_ptr;
    old_ptr = new_ptr;
    new_ptr = temp_ptr;
    temp_ptr = nullptr;
    generation();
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
  std::srand(static_cast<unsigned>(lifebench::time(nullptr)));
  randdata();
}

void m_celltoggle(submenu*) { set_cell(oldX, oldY, !cell_at(new_ptr, oldX, oldY)); }

void m_go_up(submenu*) { --curY; }
void m_go_down(submenu*) { ++curY; }
void m_go_left(submenu*) { --curX; }
void m_go_right(submenu*) { ++curX; }

void m_exit(submenu*) {
  closegraph();
  platform_exit(0);
}

}  // namespace lifebench
