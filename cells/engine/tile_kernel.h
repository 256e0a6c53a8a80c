// What a rule's step computes, one tile at a time: the interface between a
// rule's kernel and the tiled step (cells/engine/tiled_step.h), which chooses
// the tiles, skips the ones that repeat and spreads the rest over threads.
//
// A tile is a rectangle of column groups and rows of the world (at most
// kTileGroups x kTileRows words; the last tiles of a row or column of tiles
// may be smaller). A kernel writes every word of `to` inside its tile, and
// only those, from the words of `from` (and of any planes of its own that
// `job.extra` leads to) in and around the tile: one group left and right and
// one row above and below, round the torus. Several tiles are computed at
// once on different threads, so a kernel keeps its scratch on its stack or
// in its tile's own words and writes nothing shared.
//
// A kernel answers whether any word it wrote differs from what that word held
// before (in every plane it writes): the step skips a tile next time when
// none of the nine tiles around it changed. Plugging in a rule: write a
// function of type tile_kernel and pass it to tiled_step with the rule's
// prepared form in job.rule; the tiles, the skipping and the threads come
// with it. A rule with state planes of its own passes them in job.extra and
// writes them in the same tile.
#pragma once

#include "cells/engine/plane.h"
#include "cells/engine/world.h"

namespace lifebench {

// A tile's size in words: 8 groups (64 cells) by 64 rows.
inline constexpr int kTileGroups = 8;
inline constexpr int kTileRows = 64;

// Groups g0 .. g1 - 1 and rows r0 .. r1 - 1 of the world.
struct tile_rect {
  int g0, g1, r0, r1;
};

// What a kernel steps: plane `from` into plane `to` (two distinct planes of
// world `size`), under the rule `rule` points at (the kernel's own prepared
// form of it), with `extra` for anything else the rule keeps.
struct step_job {
  plane_ptr from, to;
  world_size size;
  const void* rule = nullptr;
  const void* extra = nullptr;
};

// Writes tile t of job.to; true when a word of it changed.
using tile_kernel = bool (*)(const step_job& job, const tile_rect& t);

}  // namespace lifebench
