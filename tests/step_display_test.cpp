// A big world run as the program runs it: each step a generation and then
// the display, which copies the next plane into the current one where the
// view shows it and clears it there when the view is drawn anew (a zoom),
// with cells toggled at the cursor now and then: the tiles the step skips
// (the still lifes and blinkers in the view) must never hide any of that.
// Held to the plain kernels generation by generation.
#include <gtest/gtest.h>

#include <cstring>

#include "app/simulation.h"
#include "cells/engine/plane.h"
#include "cells/plane_walk.h"
#include "cells/view/display.h"
#include "cells/view/view.h"
#include "platform/random.h"
#include "support/plain_step.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

using testing::plain_step;
using testing::words;

words next_plane() {
  const std::int16_t* w = new_ptr;
  return words(w, w + testing::word_count(world_size_now()));
}

TEST(StepWithTheDisplay, ABigWorldRunWithItsDisplayIsThePlainStep) {
  testing::start_platform();
  const world_size size{512, 640};
  change_world(size);
  cleardat();
  // Blinkers where the view shows them (tiles that repeat every second
  // generation, whose current plane the display overwrites), and a patch
  // of soup far from it that keeps the world busy.
  for (int k = 0; k < 6; ++k)
    for (int d = 0; d < 3; ++d) set_cell((oldX + 20 * k + d) % size.columns, (oldY + 8 * k) % size.rows, true);
  for (int k = 0; k < 6; ++k)  // and blocks, which stay as they are
    for (int d = 0; d < 4; ++d) set_cell((oldX + 20 * k + 10 + d % 2) % size.columns, (oldY + 8 * k + 4 + d / 2) % size.rows, true);
  lifebench::srand(5);
  for (int r = 0; r < 100; ++r)
    for (int c = 0; c < 100; ++c)
      if (lifebench::rand() % 2 == 0) set_cell((oldX + 256 + c) % size.columns, (oldY + 320 + r) % size.rows, true);
  display();
  reset_simulation();
  const step_rule life = prepare_step_rule(kLifeRule);
  words ref = next_plane(), next(ref.size());
  for (int step = 1; step <= 400; ++step) {
    mystep();
    plain_step(ref, next, size, life);
    std::swap(ref, next);
    ASSERT_EQ(0, std::memcmp(new_ptr, ref.data(), ref.size() * sizeof(std::int16_t))) << "step " << step;
    if (step % 50 == 0) {  // a cell toggled at the cursor, as the Cell menu does
      m_celltoggle(nullptr);
      ref = next_plane();
    }
    if (step == 150) zoom_out(oldX, oldY);  // the view drawn anew, wider
    if (step == 300) zoom_in(oldX, oldY);
  }
  reset_planes();
}

}  // namespace
}  // namespace lifebench
