// The step as the tests reckon it from the engine's plain kernels: every
// tile (or the 136 x 60 world whole) computed in turn, no tile skipped, no
// thread, no wider instructions: the reference the step's other paths are
// held to.
#pragma once

#include <cstdint>
#include <vector>

#include "cells/engine/step.h"
#include "cells/engine/world.h"

namespace lifebench::testing {

// A plane's words, laid out as the engine's planes are.
using words = std::vector<std::int16_t>;

// The words of a plane of `size`.
std::size_t word_count(const world_size& size);

// `to` becomes the generation after `from` under `rule`.
void plain_step(const words& from, words& to, const world_size& size, const step_rule& rule);

}  // namespace lifebench::testing
