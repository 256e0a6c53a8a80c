/*
 * Brings the program to a known state for timing: start() resets it and installs the host before
 * graphics are turned on, then a soup fills the world.
 */
#include "support/bench_world.h"

#include <memory>
#include <optional>

#include "app/program_state.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/plane_walk.h"
#include "host/headless/headless_host.h"
#include "platform/random.h"
#include "platform/screen.h"

namespace lifebench::bench {

void start() {
  reset_program_state();
  set_host(std::make_unique<HeadlessHost>(KeyScript{}, std::nullopt, ScriptEnd::Throw));
  int driver = 0, mode = 0;
  initgraph(&driver, &mode, "");
}

void soup(unsigned seed) {
  reset_planes();
  reset_display();
  cleardat();
  // Seeded right before the fill, so earlier random draws cannot alter the soup.
  lifebench::srand(seed);
  randdata();
}

void soup_in(int columns, int rows, unsigned seed) {
  reset_planes();
  reset_display();
  change_world({columns, rows});
  cleardat();
  lifebench::srand(seed);
  randdata();
}

}  // namespace lifebench::bench
