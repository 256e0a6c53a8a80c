/*
 * Composes quarter turns and flips as small sign matrices and uses them to copy part of a stamp as
 * it lies turned. Every lookup runs backwards, from a turned cell to its source cell, so each
 * output cell is filled exactly once. turned_part first finds the source rectangle it needs,
 * fetches that through the callback, then maps cell by cell.
 */
#include "cells/turn.h"

#include <algorithm>
#include <cstdlib>

namespace lifebench {
namespace {

// The matrix that takes a cell of the rectangle after `step` to the cell
// before it, in centred coordinates.
turn step_matrix(turn_step step) {
  switch (step) {
    case turn_step::left:
      return turn{0, -1, 1, 0};
    case turn_step::right:
      return turn{0, 1, -1, 0};
    case turn_step::left_right:
      return turn{-1, 0, 0, 1};
    case turn_step::top_bottom:
      break;
  }
  return turn{1, 0, 0, -1};
}

std::int8_t product(int a, int b, int c, int d) { return static_cast<std::int8_t>(a * b + c * d); }

}  // namespace

turn turned(const turn& t, turn_step step) {
  // The new step multiplies on the right because a newly turned cell passes back through `step`
  // first and `t` last; swapping the factors would mix up turns and flips.
  const turn s = step_matrix(step);
  return turn{product(t.xx, s.xx, t.xy, s.yx), product(t.xx, s.xy, t.xy, s.yy), product(t.yx, s.xx, t.yy, s.yx),
              product(t.yx, s.xy, t.yy, s.yy)};
}

cell_pos turned_size(const turn& t, int width, int height) {
  return cell_pos{std::abs(t.xx) * width + std::abs(t.yx) * height, std::abs(t.xy) * width + std::abs(t.yy) * height};
}

cell_pos source_cell(const turn& t, int width, int height, int u, int v) {
  const cell_pos size = turned_size(t, width, height);
  const long long uc = 2LL * u - (size.x - 1), vc = 2LL * v - (size.y - 1);
  const long long xc = t.xx * uc + t.xy * vc, yc = t.yx * uc + t.yy * vc;
  // Adding the side less one undoes the centring and leaves an even number, so halving is exact.
  // For a 3 x 2 stamp turned left, (0, 0) gives xc 2, yc -1, hence source (2, 0), its top-right
  // cell.
  return cell_pos{static_cast<int>((xc + width - 1) / 2), static_cast<int>((yc + height - 1) / 2)};
}

cell_rect source_region(const turn& t, int width, int height, int columns, int rows) {
  const cell_pos size = turned_size(t, width, height);
  columns = std::clamp(columns, 0, size.x);
  rows = std::clamp(rows, 0, size.y);
  if (columns == 0 || rows == 0) return cell_rect{};
  // Two opposite corners are enough, since quarter turns and flips keep rectangles upright; min
  // and max are needed because either axis may run backwards.
  const cell_pos a = source_cell(t, width, height, 0, 0);
  const cell_pos b = source_cell(t, width, height, columns - 1, rows - 1);
  const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return cell_rect{x, y, std::max(a.x, b.x) - x + 1, std::max(a.y, b.y) - y + 1};
}

stamp_cells turned_part(const turn& t, int width, int height, int columns, int rows, const stamp_region& region) {
  const cell_pos size = turned_size(t, width, height);
  stamp_cells out;
  out.columns = std::clamp(columns, 0, size.x);
  out.rows = std::clamp(rows, 0, size.y);
  if (out.columns == 0 || out.rows == 0) return out;
  const cell_rect r = source_region(t, width, height, out.columns, out.rows);
  const stamp_cells from = region(r.x, r.y, r.w, r.h);
  out.cells.resize(static_cast<std::size_t>(out.columns) * out.rows);
  if (!from.states.empty()) out.states.resize(out.cells.size());
  for (int v = 0; v < out.rows; ++v)
    for (int u = 0; u < out.columns; ++u) {
      const cell_pos s = source_cell(t, width, height, u, v);
      const std::size_t i = static_cast<std::size_t>(v) * out.columns + u;
      // `from` starts at the region's corner, so whole-stamp coordinates are shifted by r.x and
      // r.y.
      out.cells[i] = from.at(s.x - r.x, s.y - r.y);
      if (!from.states.empty()) out.states[i] = from.states[static_cast<std::size_t>(s.y - r.y) * from.columns + (s.x - r.x)];
    }
  return out;
}

}  // namespace lifebench
