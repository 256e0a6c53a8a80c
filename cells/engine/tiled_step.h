// A generation of a world other than the system's, tile by tile
// (cells/engine/tile_kernel.h): the world is cut into tiles of
// kTileGroups x kTileRows words, and a tile is computed only when something
// in or around it may differ from two generations before. A tile whose
// 3 x 3 neighbourhood of tiles is the same as two generations before (still
// lifes, blinkers, empty space) has the same next generation as two before,
// which the plane being written already holds: it is left as it is. So the
// cost of a generation grows with the world's active area, not its size.
// The tiles to compute are spread over the step's threads
// (cells/engine/step_pool.h) when there are enough of them; each is
// computed the same whichever thread takes it.
//
// What the step knows of the planes: the two planes of its last step, what
// each tile of them held, and whether each tile changed between the last
// two generations. It skips only when it is called with the same two planes
// the other way round, the same world and the same kernel, and only where
// nothing was written into the planes besides: whatever writes a plane
// outside the step tells it (tiles_written, all_tiles_written), and the
// tiles it wrote are computed again. Tiles are found by their place (a
// tile's column and row of tiles), so that a plane that grows could make its
// tiles as they are first needed.
#pragma once

#include "cells/engine/plane.h"
#include "cells/engine/tile_kernel.h"

namespace lifebench {

// job.to becomes the generation after job.from, tile by tile with `kernel`.
void tiled_step(tile_kernel kernel, const step_job& job);

// Words n words of group g of plane p from row r on were written outside
// the step (n > 0, within the plane).
void tiles_written(plane_ptr p, int g, int r, int n);
// Any word of any plane may have been written: the next step computes every
// tile.
void all_tiles_written();

// Whether tiles that repeat are skipped (true at start); off, every tile is
// computed every time. For tests and benchmarks.
void set_tile_skipping(bool on);

// The tiles the last tiled_step computed, for tests and benchmarks.
int tiles_computed();

}  // namespace lifebench
