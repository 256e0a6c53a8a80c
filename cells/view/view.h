// The part of the world the screen shows: the view.
//
// The screen shows a view of the world inside the rim: at the system's own
// 5 pixels a cell (cells/view/display.h gives that geometry) up to 136 x 60
// cells; zoomed out, at 2 pixels a cell up to 339 x 149 cells and at 1 pixel
// a cell up to 679 x 299. A view never shows more than the world: along a
// side where the world fits, it shows the whole side from cell 0; along a
// side where the world is larger, it shows the cells from its origin on,
// round the torus's edge. The rim hugs the view. The 136 x 60 world at 5
// pixels a cell is the system's picture, exactly.
//
// At 5 pixels a cell, view cell (u, v) is the square at (16 + 5u, 35 + 5v).
// Zoomed out, it is the s x s block of pixels at (16 + su, 35 + sv), s the
// scale, and a live cell lights its whole block.
//
// Further out, below one pixel a cell, a pixel shows a square of n x n cells
// (n, the shrink, 2, 4, 8 or 16), lit where any of them lives: view cell
// (u, v) lies in the pixel at (16 + u / n, 35 + v / n). Up to 679 n x 299 n
// cells are shown, so a 4096 x 4096 world is seen whole at 16 cells a
// pixel. Zooming out goes below one pixel a cell only while the view does
// not show the whole world.
//
// The view follows the cursor: when the cursor stands on a cell the view
// does not show, the view is due to move so that the cursor stands near its
// middle. A move, like a zoom, is only made due here; the next display
// (cells/view/display.h) takes it and draws the whole view anew, so that a move
// asked for while a menu or a pad is in front changes nothing beneath it.
#pragma once

#include <cstdint>

#include "cells/engine/plane.h"

namespace lifebench {

struct view_state {
  int x = 0;  // the world cell at the view's top-left corner: x a multiple of 8
  int y = 0;
  int scale = 5;  // pixels a cell: 5, 2 or 1
  int columns = 136;  // cells shown
  int rows = 60;
  int shrink = 1;  // cells a pixel's side: 1, or 2, 4, 8, 16 (scale 1 then)
  bool operator==(const view_state&) const = default;
};

// The view the screen shows now (as the last display drew it), and the view
// the next display draws: the same unless a move or zoom is due. (Kept here
// for the accessors, which every display and cursor blink calls; set only
// below.)
extern view_state the_view_shown, the_view_due;
extern bool the_view_moves;  // whether the two differ
inline const view_state& view_now() { return the_view_shown; }
inline const view_state& view_next() { return the_view_due; }
// Whether the next display takes another view than the one shown.
inline bool view_due() { return the_view_moves; }
// Takes the view due as the one shown (the display, as it draws it anew).
void take_view();

// The cells a view shows at `scale` (and `shrink`) in the world now: the
// most the screen holds there, at most the world's.
int view_columns_at(int scale, int shrink = 1);
int view_rows_at(int scale, int shrink = 1);

// The view due to show cell (c, r) of the world: nothing changes when the
// view due shows it already; otherwise the view moves so that the cell
// stands near its middle (its origin's column a multiple of 8).
void view_follow(int c, int r);
// Zoom out (5 -> 2 -> 1 pixels a cell) and in (1 -> 2 -> 5), the view due
// centred on cell (c, r) (the cursor's). Nothing at the last step.
void zoom_out(int c, int r);
void zoom_in(int c, int r);

// The zoom levels, in to out: 5, 2, 1 pixels a cell, then 2, 4, 8, 16 cells
// a pixel.
struct zoom_level {
  int scale, shrink;
};
// Zooms the view due `steps` levels in (steps > 0) or out (< 0) about screen
// pixel (x, y): the cell under it stays under it (across, to within the
// eight cells the view's origin moves by) unless the world fits along that
// side. Out stops once the view shows the whole world at 1 pixel a cell or
// less; in stops at 5. Answers whether the view due changed.
bool zoom_about(int x, int y, int steps);
// Pans the view due as if its picture were dragged by (dx, dy) screen
// pixels: the cells move with the pointer. Parts of a cell carry over to
// the next pan (and across, the eight cells the origin moves by), so a
// slow drag moves it too; along a side where the world fits nothing moves.
void pan_by(int dx, int dy);

// The live cells' extent along one side of a torus: `count` cells from
// `first` (round the edge), the shortest run that holds them all; count 0
// when none lives.
struct live_run {
  int first = 0;
  int count = 0;
};
// Fits the view due to the cells from (columns.first, rows.first), columns.count
// x rows.count of them, or to the whole world when either count is 0: the
// closest zoom level that shows them all, centred on them.
void fit_view(const live_run& columns, const live_run& rows);

// Where view v shows world column c (row r): the view column u (row v) in
// 0 .. columns - 1 (rows - 1) when it shows it. Along a side where the world
// fits, u = c, also for c outside the world (an answer of false then).
inline bool view_column_of(const view_state& v, int c, int* u);
inline bool view_row_of(const view_state& v, int r, int* w);
// The world column (row) at view column u (row w) of view v.
int world_column_at(const view_state& v, int u);
int world_row_at(const view_state& v, int w);

// The pixel geometry of a view at its scale.
struct view_pixels {
  int scale;
  int shrink = 1;
  // The top-left pixel of view cell (u, w), and the pixels its square
  // covers along each side (4 at 5 pixels a cell, else the scale; one
  // pixel, shared with its neighbours, below one pixel a cell).
  int cell_x(int u) const { return 16 + (shrink > 1 ? u / shrink : scale * u); }
  int cell_y(int w) const { return 35 + (shrink > 1 ? w / shrink : scale * w); }
  int span() const { return scale == 5 ? 4 : scale; }
  // The lines just outside a cell's square: left of and above it, right of
  // and below it (at 5 pixels a cell, the gap lines).
  int line_before_x(int u) const { return cell_x(u) - 1; }
  int line_before_y(int w) const { return cell_y(w) - 1; }
  int line_after_x(int u) const { return cell_x(u) + span(); }
  int line_after_y(int w) const { return cell_y(w) + span(); }
};
view_pixels pixels_of(const view_state& v);
// The view cell under screen pixel (x, y) of view v, as a click there
// picks it: at 5 pixels a cell each cell owns the lines left of and above
// its square; zoomed out, its own pixels; below one pixel a cell, the first
// cell of the pixel's square. A pixel beyond the view's first or last
// column (row) gives that column (row).
void view_cell_under(const view_state& v, int x, int y, int* u, int* w);

// The rim round view v: its right and bottom lines (its left and top are
// at x 14 and y 33): (696, 335) for a full view at 5 pixels a cell.
int rim_right(const view_state& v);
int rim_bottom(const view_state& v);

// A run of cells along one side of the world, for blocks: `count` cells from
// `first`. A run that wraps (every world but the system's own) has its
// first cell inside the world and goes on round the edge when it passes it,
// never more than the side's cells; one that does not (the system's world,
// where a stamp block may reach past the edge) is cut at the edges.
struct world_run {
  int first = 0;
  int count = 0;
  bool wraps = false;
};
// The runs of view columns (rows) that show the cells of run `r` of a side
// of `world_side` cells: at most two, as intervals [from, to] of view cells,
// and where the run's first and last cells stand in the view (-1 when not
// shown).
struct view_runs {
  int n = 0;
  int from[2] = {0, 0}, to[2] = {0, 0};
  int first_at = -1, last_at = -1;
};
view_runs columns_showing(const view_state& v, const world_run& r);
view_runs rows_showing(const view_state& v, const world_run& r);

// The cell at place `c` along a side of `side` cells, of which view cells
// from `origin` on show `shown_cells`: its view place in `*u`, and whether
// it is shown.
inline bool view_place_of(int c, int origin, int shown_cells, int side, int* u) {
  if (shown_cells >= side) {
    *u = c;
  } else {
    *u = (c - origin) % side;
    if (*u < 0) *u += side;
  }
  return *u >= 0 && *u < shown_cells;
}

inline bool view_column_of(const view_state& v, int c, int* u) {
  return view_place_of(c, v.x, v.columns, world_columns(), u);
}
inline bool view_row_of(const view_state& v, int r, int* w) {
  return view_place_of(r, v.y, v.rows, world_rows(), w);
}

// Calls f(group, first row, rows) for the runs of plane words that view v
// shows, column group by column group: one run in each, or two where the
// view goes round the world's bottom edge (the rows from its first to the
// world's last, then from row 0); the whole plane as one run (group 0, row
// 0, every word) when v shows the whole world. The words of a run lie one
// after another in a plane (cells/engine/plane.h).
template <typename F>
void each_view_run(const view_state& v, F f) {
  const int rows = world_rows(), groups = world_groups();
  if (v.columns == world_columns() && v.rows == rows) {
    f(0, 0, groups * rows);
    return;
  }
  const int upper = v.rows < rows - v.y ? v.rows : rows - v.y;
  for (int k = 0, g = v.x / 8; k < (v.columns + 7) / 8; ++k, g = g + 1 == groups ? 0 : g + 1) {
    f(g, v.y, upper);
    if (upper < v.rows) f(g, 0, v.rows - upper);
  }
}

// Back to the view at program start (and after the world changes size): at
// the world's top-left cell, 5 pixels a cell, nothing due.
void reset_view();

}  // namespace lifebench
