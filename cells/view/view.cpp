#include "cells/view/view.h"

#include <algorithm>

#include "cells/engine/plane.h"

namespace lifebench {

view_state the_view_shown, the_view_due;
bool the_view_moves = false;

namespace {

// The most cells the screen holds at each scale: at 5 pixels a cell the
// system's 136 x 60; zoomed out, as many as leave the outline's line inside
// the rim.
int most_columns(int scale) { return scale == 5 ? 136 : scale == 2 ? 339 : 679; }
int most_rows(int scale) { return scale == 5 ? 60 : scale == 2 ? 149 : 299; }

constexpr zoom_level kLevels[] = {{5, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 4}, {1, 8}, {1, 16}};
constexpr int kLevelCount = sizeof kLevels / sizeof kLevels[0];

int level_of(const view_state& v) {
  for (int i = 0; i < kLevelCount; ++i)
    if (kLevels[i].scale == v.scale && kLevels[i].shrink == v.shrink) return i;
  return 0;
}

int modulo(int v, int n) {
  v %= n;
  return v < 0 ? v + n : v;
}

// The origin along a side of `side` cells that puts cell `c` near the
// middle of `shown_cells`, a multiple of `step`; 0 where the side fits.
int origin_round(int c, int shown_cells, int side, int step) {
  if (shown_cells >= side) return 0;
  return modulo(c - shown_cells / 2, side) / step * step;
}

view_state sized(view_state v) {
  v.columns = view_columns_at(v.scale, v.shrink);
  v.rows = view_rows_at(v.scale, v.shrink);
  if (v.columns >= world_columns()) v.x = 0;
  if (v.rows >= world_rows()) v.y = 0;
  return v;
}

view_state centred(view_state v, int c, int r) {
  v = sized(v);
  v.x = origin_round(c, v.columns, world_columns(), 8);
  v.y = origin_round(r, v.rows, world_rows(), 1);
  return v;
}

// The view runs of `r` along a side of `side` cells, of which the view
// shows `shown_cells` from `origin`.
view_runs runs_along(int origin, int shown_cells, int side, const world_run& r) {
  view_runs out;
  if (r.count < 1) return out;
  auto add = [&](int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, shown_cells - 1);
    if (from > to) return;
    out.from[out.n] = from;
    out.to[out.n] = to;
    ++out.n;
  };
  auto at = [&](int u) { return u >= 0 && u < shown_cells ? u : -1; };
  if (!r.wraps) {
    const int first = r.first - origin, last = r.first + r.count - 1 - origin;
    add(first, last);
    out.first_at = at(first);
    out.last_at = at(last);
    return out;
  }
  const int count = std::min(r.count, side);
  const int first = modulo(r.first - origin, side), last = first + count - 1;
  add(first, std::min(last, side - 1));
  if (last >= side) add(0, last - side);
  out.first_at = at(first);
  out.last_at = at(last % side);
  return out;
}

}  // namespace

void take_view() {
  the_view_shown = the_view_due;
  the_view_moves = false;
}

namespace {

void note_due() { the_view_moves = !(the_view_due == the_view_shown); }

}  // namespace

int view_columns_at(int scale, int shrink) { return std::min(most_columns(scale) * shrink, world_columns()); }
int view_rows_at(int scale, int shrink) { return std::min(most_rows(scale) * shrink, world_rows()); }

void view_follow(int c, int r) {
  int u = 0, w = 0;
  if (!view_column_of(the_view_due, c, &u)) the_view_due.x = origin_round(c, the_view_due.columns, world_columns(), 8);
  if (!view_row_of(the_view_due, r, &w)) the_view_due.y = origin_round(r, the_view_due.rows, world_rows(), 1);
  note_due();
}

namespace {

bool shows_whole_world(const view_state& v) { return v.columns >= world_columns() && v.rows >= world_rows(); }

view_state at_level(int level) { return sized(view_state{0, 0, kLevels[level].scale, 0, 0, kLevels[level].shrink}); }

// The level `steps` from view v's: in (steps > 0) down to 5 pixels a cell,
// out (< 0) up to 1 pixel a cell, and below while the world is not shown
// whole.
int level_after(const view_state& v, int steps) {
  int level = level_of(v);
  for (; steps > 0 && level > 0; --steps) --level;
  for (; steps < 0 && level + 1 < kLevelCount; ++steps) {
    if (kLevels[level].scale == 1 && shows_whole_world(at_level(level))) break;
    ++level;
  }
  return level;
}

// Where the pan left parts of a cell (in 1 / scale of a cell) and cells
// short of the origin's step across, still to move.
int pan_part_x = 0, pan_part_y = 0, pan_cells_x = 0;
void forget_pan_parts() { pan_part_x = pan_part_y = pan_cells_x = 0; }

// The view due at `level`, centred on cell (c, r).
void zoom_to(int level, int c, int r) {
  view_state v = the_view_due;
  v.scale = kLevels[level].scale;
  v.shrink = kLevels[level].shrink;
  the_view_due = centred(v, c, r);
  forget_pan_parts();
  note_due();
}

}  // namespace

void zoom_out(int c, int r) {
  const int level = level_after(the_view_due, -1);
  if (level != level_of(the_view_due)) zoom_to(level, c, r);
}

void zoom_in(int c, int r) {
  const int level = level_after(the_view_due, 1);
  if (level != level_of(the_view_due)) zoom_to(level, c, r);
}

namespace {

// A view's origin along a side moved by `cells` (a multiple of `step` across).
int moved(int origin, int cells, int shown_cells, int side) {
  if (shown_cells >= side) return 0;
  return modulo(origin + cells, side);
}

// v rounded down to a multiple of 8, and to the nearest one.
int floor_to_eight(int v) { return v >= 0 ? v / 8 * 8 : -((7 - v) / 8 * 8); }
int round_to_eight(int v) { return floor_to_eight(v + 4); }

}  // namespace

bool zoom_about(int x, int y, int steps) {
  const view_state v = the_view_due;
  const int level = level_after(v, steps);
  if (level == level_of(v)) return false;
  // The cell under (x, y), and where the same pixel falls in the view due.
  int u = 0, w = 0;
  view_cell_under(v, x, y, &u, &w);
  const int c = v.x + u, r = v.y + w;
  view_state next = v;
  next.scale = kLevels[level].scale;
  next.shrink = kLevels[level].shrink;
  next = sized(next);
  view_cell_under(next, x, y, &u, &w);
  if (next.columns < world_columns()) next.x = modulo(round_to_eight(c - u), world_columns());
  if (next.rows < world_rows()) next.y = modulo(r - w, world_rows());
  the_view_due = next;
  forget_pan_parts();
  note_due();
  return true;
}

void pan_by(int dx, int dy) {
  view_state& v = the_view_due;
  // The cells the pointer moved, and what is left of a cell.
  auto cells = [&v](int pixels, int& part) {
    if (v.shrink > 1) return -pixels * v.shrink;
    const int total = part - pixels;
    part = total % v.scale;
    return total / v.scale;
  };
  const int across = cells(dx, pan_part_x), down = cells(dy, pan_part_y);
  if (v.columns < world_columns()) {
    pan_cells_x += across;
    const int step = pan_cells_x / 8 * 8;
    pan_cells_x -= step;
    v.x = moved(v.x, step, v.columns, world_columns());
  }
  if (v.rows < world_rows()) v.y = moved(v.y, down, v.rows, world_rows());
  note_due();
}

void fit_view(const live_run& columns, const live_run& rows) {
  const bool empty = columns.count == 0 || rows.count == 0;
  const int width = empty ? world_columns() : columns.count, height = empty ? world_rows() : rows.count;
  view_state v{};
  for (int i = 0; i < kLevelCount; ++i) {
    v = at_level(i);
    // Across, the origin moves in steps of eight cells: room for them.
    const bool across = v.columns >= world_columns() || width + 16 <= v.columns;
    if (across && height <= v.rows) break;
  }
  if (!empty && v.columns < world_columns())
    v.x = modulo(floor_to_eight(columns.first - (v.columns - width) / 2), world_columns());
  if (!empty && v.rows < world_rows()) v.y = modulo(rows.first - (v.rows - height) / 2, world_rows());
  the_view_due = v;
  forget_pan_parts();
  note_due();
}

int world_column_at(const view_state& v, int u) { return (v.x + u) % world_columns(); }
int world_row_at(const view_state& v, int w) { return (v.y + w) % world_rows(); }

view_pixels pixels_of(const view_state& v) { return view_pixels{v.scale, v.shrink}; }

void view_cell_under(const view_state& v, int x, int y, int* u, int* w) {
  const view_pixels px = pixels_of(v);
  const int from_x = v.scale == 5 ? px.line_before_x(0) : px.cell_x(0);
  const int from_y = v.scale == 5 ? px.line_before_y(0) : px.cell_y(0);
  *u = std::min(std::max(x - from_x, 0) / v.scale * v.shrink, v.columns - 1);
  *w = std::min(std::max(y - from_y, 0) / v.scale * v.shrink, v.rows - 1);
}

namespace {

// The pixels a side of `cells` cells covers at view v's scale or shrink.
int pixels_for(const view_state& v, int cells) {
  return v.shrink > 1 ? (cells + v.shrink - 1) / v.shrink : v.scale * cells;
}

}  // namespace

int rim_right(const view_state& v) { return v.scale == 5 ? 16 + 5 * v.columns : 17 + pixels_for(v, v.columns); }
int rim_bottom(const view_state& v) { return v.scale == 5 ? 35 + 5 * v.rows : 36 + pixels_for(v, v.rows); }

view_runs columns_showing(const view_state& v, const world_run& r) {
  return runs_along(v.x, v.columns, world_columns(), r);
}

view_runs rows_showing(const view_state& v, const world_run& r) { return runs_along(v.y, v.rows, world_rows(), r); }

void reset_view() {
  the_view_shown = sized(view_state{});
  the_view_shown.x = the_view_shown.y = 0;
  the_view_due = the_view_shown;
  the_view_moves = false;
  forget_pan_parts();
}

}  // namespace lifebench
