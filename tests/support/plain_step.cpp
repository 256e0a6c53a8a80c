/*
 * Picks the kernel by `rule.life`, then hands it the system world in one call, or any other size
 * tile by tile.
 */
#include "support/plain_step.h"

#include <algorithm>

#include "cells/engine/lifelike_kernel.h"

namespace lifebench::testing {

std::size_t word_count(const world_size& s) {
  // Eight columns share a word, so 136 x 60 takes 17 * 60 = 1020 words.
  return static_cast<std::size_t>(s.columns / 8) * static_cast<std::size_t>(s.rows);
}

void plain_step(const words& from, words& to, const world_size& s, const step_rule& rule) {
  const lifelike_kernels& k = kernels_for(step_isa::plain);
  std::int16_t* f = const_cast<std::int16_t*>(from.data());
  const plane_ptr pf(f, s.rows), pt(to.data(), s.rows);
  if (s == kSystemWorld) {
    (rule.life ? k.system_life : k.system_masked)(pf, pt, s, rule);
    return;
  }
  const step_job job{pf, pt, s, &rule};
  const int groups = s.columns / 8;
  // std::min cuts the last tile short where the world is no whole number of tiles.
  for (int g = 0; g < groups; g += kTileGroups)
    for (int r = 0; r < s.rows; r += kTileRows)
      (rule.life ? k.tile_life : k.tile_masked)(
          job, tile_rect{g, std::min(groups, g + kTileGroups), r, std::min(s.rows, r + kTileRows)});
}

}  // namespace lifebench::testing
