// Quarter turns and flips of a rectangle of cells: the eight ways a stamp
// or a block can lie once turned a quarter left or right and flipped left
// to right or top to bottom, any number of times.
//
// A turn is held as the signed permutation matrix that takes a cell of the
// turned rectangle to the cell of the rectangle as it was, in coordinates
// measured from the rectangle's centre (doubled, so that they stay whole):
// x' = 2x - (width - 1). Turns compose by multiplying these matrices, and
// none of them depends on the rectangle's size.
#pragma once

#include <cstdint>
#include <functional>

#include "cells/formats/stampformat.h"

namespace lifebench {

struct turn {
  // Source x = xx * turned x + xy * turned y, source y = yx * turned x +
  // yy * turned y (centred coordinates); the identity at first.
  std::int8_t xx = 1, xy = 0, yx = 0, yy = 1;
  bool operator==(const turn&) const = default;
};

// What can be done to a rectangle that lies one way.
enum class turn_step : std::uint8_t {
  left,         // a quarter turn anticlockwise
  right,        // a quarter turn clockwise
  left_right,   // mirrored left to right
  top_bottom,   // mirrored top to bottom
};

// `t` followed by `step`, applied to the rectangle as `t` leaves it.
turn turned(const turn& t, turn_step step);

struct cell_pos {
  int x = 0;
  int y = 0;
  bool operator==(const cell_pos&) const = default;
};

// The size of a width x height rectangle once turned by `t`: the two sides
// change places after an odd number of quarter turns.
cell_pos turned_size(const turn& t, int width, int height);
// The cell of the width x height rectangle as it was that lies at (u, v)
// of the rectangle turned by `t` (0 <= u, v < its turned size).
cell_pos source_cell(const turn& t, int width, int height, int u, int v);

// The smallest rectangle of the width x height rectangle as it was that
// holds the top-left `columns` x `rows` part (at most the turned size) of
// it turned by `t`: its top-left cell and size.
struct cell_rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const cell_rect&) const = default;
};
cell_rect source_region(const turn& t, int width, int height, int columns, int rows);

// The top-left `columns` x `rows` part (at most the turned size) of a
// width x height stamp turned by `t`. `region` answers the cells of the
// stamp as it was in the rectangle at (x, y) of size w x h, as
// stamp_source_cells does (cells/formats/patternfile.h); the one region asked for
// is the smallest that holds the part. A turned part records no failed row.
using stamp_region = std::function<stamp_cells(int x, int y, int w, int h)>;
stamp_cells turned_part(const turn& t, int width, int height, int columns, int rows, const stamp_region& region);

}  // namespace lifebench
