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
  v.columns = view_columns_at(v.scale);
  v.rows = view_rows_at(v.scale);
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

int view_columns_at(int scale) { return std::min(most_columns(scale), world_columns()); }
int view_rows_at(int scale) { return std::min(most_rows(scale), world_rows()); }

void view_follow(int c, int r) {
  int u = 0, w = 0;
  if (!view_column_of(the_view_due, c, &u)) the_view_due.x = origin_round(c, the_view_due.columns, world_columns(), 8);
  if (!view_row_of(the_view_due, r, &w)) the_view_due.y = origin_round(r, the_view_due.rows, world_rows(), 1);
  note_due();
}

namespace {

// The view due at `scale`, centred on cell (c, r).
void zoom_to(int scale, int c, int r) {
  view_state v = the_view_due;
  v.scale = scale;
  the_view_due = centred(v, c, r);
  note_due();
}

}  // namespace

void zoom_out(int c, int r) {
  if (the_view_due.scale != 1) zoom_to(the_view_due.scale == 5 ? 2 : 1, c, r);
}

void zoom_in(int c, int r) {
  if (the_view_due.scale != 5) zoom_to(the_view_due.scale == 1 ? 2 : 5, c, r);
}

int world_column_at(const view_state& v, int u) { return (v.x + u) % world_columns(); }
int world_row_at(const view_state& v, int w) { return (v.y + w) % world_rows(); }

view_pixels pixels_of(const view_state& v) { return view_pixels{v.scale}; }

int rim_right(const view_state& v) { return v.scale == 5 ? 16 + 5 * v.columns : 17 + v.scale * v.columns; }
int rim_bottom(const view_state& v) { return v.scale == 5 ? 35 + 5 * v.rows : 36 + v.scale * v.rows; }

view_runs columns_showing(const view_state& v, const world_run& r) {
  return runs_along(v.x, v.columns, world_columns(), r);
}

view_runs rows_showing(const view_state& v, const world_run& r) { return runs_along(v.y, v.rows, world_rows(), r); }

void reset_view() {
  the_view_shown = sized(view_state{});
  the_view_shown.x = the_view_shown.y = 0;
  the_view_due = the_view_shown;
  the_view_moves = false;
}

}  // namespace lifebench
