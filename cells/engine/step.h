// The bit-parallel generation step behind generation() (cells/engine/plane.h): one
// generation of a whole plane of any world size under any Life-like rule.
//
// The 136 x 60 world is stepped as one piece with constant bounds, on the
// calling thread, as fast as a step made for that size alone. Any other
// world is stepped tile by tile (cells/engine/tiled_step.h): tiles that
// repeat are skipped and the rest spread over the step's threads. The
// kernels that compute a piece are built for each instruction set and the
// widest this processor runs is used (cells/engine/lifelike_kernel.h).
#pragma once

#include <cstdint>

#include "cells/engine/plane.h"
#include "cells/engine/rule.h"
#include "cells/engine/world.h"

namespace lifebench {

// A rule as the step applies it, prepared once (prepare_step_rule). A
// cell's 3 x 3 total, itself included, is s0 + 2n with n from 0 to 4; for
// each n the four masks say whether a dead cell with an even (s0 = 0) or
// odd (s0 = 1) total, or a live one, is live next. Each mask is 0x00 or
// 0xff, so that it applies to the eight cells of a byte at once.
struct step_rule {
  bool life = true;  // Conway's Life, which has a shorter function of its own
  std::uint8_t dead_even[5], dead_odd[5], live_even[5], live_odd[5];
};
step_rule prepare_step_rule(const life_rule& rule);

// One generation of plane `from` into plane `to`, both of world `size`:
// every word of `to` written, only `from` read. The scratch it needs (a few
// column groups of bytes) is kept between calls and grows with the height.
void step_world(plane_ptr from, plane_ptr to, const world_size& size, const step_rule& rule);

// The same step chosen once for a world and a rule, so that a run of many
// generations pays for no choice: the function for `size` and `rule`,
// called with planes of that size and that rule.
using step_function = void (*)(plane_ptr from, plane_ptr to, const world_size& size, const step_rule& rule);
step_function step_for(const world_size& size, const step_rule& rule);

}  // namespace lifebench
