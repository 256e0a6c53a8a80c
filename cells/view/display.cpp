#include "cells/view/display.h"

#include <algorithm>
#include <cstring>

#include "cells/view/cell_drawing.h"
#include "cells/engine/generations.h"
#include "cells/view/changed_words.h"
#include "cells/view/dying_cells.h"
#include "cells/engine/plane.h"
#include "cells/engine/tiled_step.h"
#include "cells/view/view.h"
#include "cells/view/zoomed.h"
#include "platform/screen.h"

namespace lifebench {

std::int16_t curX = 0, curY = 0;
std::int16_t oldX = 0, oldY = 0;
std::int16_t blockon = 0, blockX = 0, blockY = 0;
std::int16_t mod = 0;

namespace {

std::int16_t period = 0;  // blink counter, 0..63
int dump_col = 11;        // pixel position of the cell last visited by dump
int dump_row = 35;
// How far the cursor has gone round the world's edges since the block was
// anchored: the corner that follows the cursor stands at (oldX + travel_x,
// oldY + travel_y), unwrapped. Always 0 in the system's world.
int travel_x = 0, travel_y = 0;
// Zoomed out, what lies over the cells: whether the cursor's mark is lit
// and the outline drawn.
bool mark_lit = false, outline_drawn = false;
// The floating stamp's live cells, from the stamp block's top-left cell.
std::vector<std::pair<int, int>> hand_marks;

// The blink counter advanced by `updates` cursor updates; answers whether
// the cursor is lit at the new count: the first 32 of every 64.
bool blink(int updates) {
  period = static_cast<std::int16_t>((period + updates) & 63);
  return (period & 0x20) == 0;
}

bool zoomed() { return view_now().scale != 5; }

// The cursor updates a display serves, as the walk of the system's 60 rows
// does: the same blink in every world.
constexpr int kServedUpdates = kRows;

}  // namespace

void rim() {
  const view_state& v = view_now();
  setcolor(15);
  rectangle(rim_right(v), rim_bottom(v), 14, 33);
}

void turnon(int x, int y) {
  setcolor(15);
  rectangle(x, y, x + 3, y + 3);
}

void turnoff(int x, int y) {
  setcolor(0);
  rectangle(x, y, x + 3, y + 3);
}

void dump(std::int16_t old, std::int16_t now) {
  dump_col += kCellPitch;
  if (dump_col == kCellLeft + kCellPitch * world_columns()) {
    dump_col = kCellLeft;
    dump_row += kCellPitch;
  }
  if (old == now) return;
  if (now != 0) {
    turnon(dump_col, dump_row);
  } else {
    turnoff(dump_col, dump_row);
  }
}

void start_dump() {
  dump_col = kCellLeft - kCellPitch;
  dump_row = kCellTop;
}

namespace {

// ---- what lies over the cells ----------------------------------------------

// The cursor's four pixels at view cell (c, r), for drawing straight into
// the framebuffer: two rows of two pixels, which may straddle a byte.
struct cursor_pixels {
  std::uint8_t* at;  // first byte of the upper row
  std::uint8_t hi, lo;

  void put(bool lit) const {
    for (std::uint8_t* q : {at, at + kScreenStride}) {
      if (lit) {
        q[0] |= hi;
        q[1] |= lo;
      } else {
        q[0] &= static_cast<std::uint8_t>(~hi);
        q[1] &= static_cast<std::uint8_t>(~lo);
      }
    }
  }
};

cursor_pixels cursor_at(std::uint8_t* fb, int c, int r) {
  const int x = kCellLeft + 1 + kCellPitch * c, y = kCellTop + 1 + kCellPitch * r;
  const unsigned pair = 0xC000u >> (x % 8);
  return {fb + static_cast<std::size_t>(y) * kScreenStride + x / 8, static_cast<std::uint8_t>(pair >> 8),
          static_cast<std::uint8_t>(pair)};
}


[[gnu::always_inline]] inline void put_cursor_square(int u, int w, bool lit) { cursor_at(framebuffer_to_draw(), u, w).put(lit); }

// A line of pixels, both ends included.
struct line {
  int x1, y1, x2, y2;
};
struct lines {
  int n = 0;
  line at[8];
  void add(int x1, int y1, int x2, int y2) { at[n++] = {x1, y1, x2, y2}; }
};

// The cursor's place in the view shown: false when the view does not show
// it. In the system's world a cursor set off the world by a caller is
// placed where it would be, for clipped drawing.
[[gnu::always_inline]] inline bool cursor_in_view(int* u, int* w) {
  const view_state& v = view_now();
  if (v.x == 0 && v.y == 0) {  // the view shows its world from cell (0, 0)
    *u = oldX;
    *w = oldY;
    return static_cast<unsigned>(oldX) < static_cast<unsigned>(v.columns) &&
           static_cast<unsigned>(oldY) < static_cast<unsigned>(v.rows);
  }
  const bool shown_x = view_column_of(v, oldX, u), shown_y = view_row_of(v, oldY, w);
  return shown_x && shown_y;
}

// Zoomed out, the cursor's mark: a ring round its cell, one pixel clear of
// it, kept inside the rim.
lines mark_lines(int u, int w) {
  const view_state& v = view_now();
  const view_pixels px = pixels_of(v);
  const int right = rim_right(v) - 1, bottom = rim_bottom(v) - 1;
  const int x1 = std::max(px.cell_x(u) - 2, 15), x2 = std::min(px.cell_x(u) + v.scale + 1, right);
  const int y1 = std::max(px.cell_y(w) - 2, 34), y2 = std::min(px.cell_y(w) + v.scale + 1, bottom);
  lines out;
  if (px.cell_y(w) - 2 >= 34) out.add(x1, y1, x2, y1);
  if (px.cell_y(w) + v.scale + 1 <= bottom) out.add(x1, y2, x2, y2);
  if (px.cell_x(u) - 2 >= 15) out.add(x1, y1, x1, y2);
  if (px.cell_x(u) + v.scale + 1 <= right) out.add(x2, y1, x2, y2);
  return out;
}

// The block outline's lines in the view shown: on the lines just outside
// the block's cells, each side drawn where the view shows the cell it runs
// along, over the runs of the view that show the block.
lines outline_lines() {
  lines out;
  if (blockon == 0) return out;
  const view_state& v = view_now();
  const view_pixels px = pixels_of(v);
  const block_span span = block_span_now();
  const view_runs cols = columns_showing(v, span.columns), rows = rows_showing(v, span.rows);
  if (cols.n == 0 || rows.n == 0) return out;
  for (int i = 0; i < cols.n; ++i) {
    const int x1 = px.line_before_x(cols.from[i]), x2 = px.line_after_x(cols.to[i]);
    if (rows.first_at >= 0) out.add(x1, px.line_before_y(rows.first_at), x2, px.line_before_y(rows.first_at));
    if (rows.last_at >= 0) out.add(x1, px.line_after_y(rows.last_at), x2, px.line_after_y(rows.last_at));
  }
  for (int i = 0; i < rows.n; ++i) {
    const int y1 = px.line_before_y(rows.from[i]), y2 = px.line_after_y(rows.to[i]);
    if (cols.first_at >= 0) out.add(px.line_before_x(cols.first_at), y1, px.line_before_x(cols.first_at), y2);
    if (cols.last_at >= 0) out.add(px.line_after_x(cols.last_at), y1, px.line_after_x(cols.last_at), y2);
  }
  return out;
}

void draw_lines(const lines& l, int col) {
  setcolor(col);
  for (int i = 0; i < l.n; ++i) rectangle(l.at[i].x1, l.at[i].y1, l.at[i].x2, l.at[i].y2);
}

// The floating stamp's cells drawn (lit) or taken away (the cells the
// screen shows drawn again beneath them).
void draw_hand_marks(bool lit) {
  if (blockon != 2 || hand_marks.empty()) return;
  const view_state& v = view_now();
  const view_pixels px = pixels_of(v);
  const block_bounds b = block_rect();
  const int columns = world_columns(), rows = world_rows();
  for (const auto& [dx, dy] : hand_marks) {
    int c = b.left + dx, r = b.top + dy;
    if (system_world()) {
      if (c < 0 || c >= columns || r < 0 || r >= rows) continue;
    } else {
      c = wrap_position(c, columns);
      r = wrap_position(r, rows);
    }
    int u = 0, w = 0;
    if (!view_column_of(v, c, &u) || !view_row_of(v, r, &w)) continue;
    const int x = px.cell_x(u), y = px.cell_y(w);
    if (v.scale == 5) {
      if (!lit) {
        if (cell_at(old_ptr, c, r)) turnon(x, y);
        else turnoff(x, y);
        continue;
      }
      turnon(x, y);
      for (auto [cx, cy] : {std::pair{x, y}, std::pair{x + 3, y}, std::pair{x, y + 3}, std::pair{x + 3, y + 3}})
        putpixel(cx, cy, 0);
    } else if (!lit) {
      repaint_cells(old_ptr, v, x, y, x + px.span() - 1, y + px.span() - 1);
    } else if (v.scale == 2) {
      putpixel(x, y, 15);
      putpixel(x + 1, y + 1, 15);
      putpixel(x + 1, y, 0);
      putpixel(x, y + 1, 0);
    } else {
      putpixel(x, y, 15);
    }
  }
}

// Zoomed out: the mark and the outline drawn again where they are lit.
void draw_overlays() {
  if (outline_drawn) {
    draw_lines(outline_lines(), 15);
    draw_hand_marks(true);
  }
  int u = 0, w = 0;
  if (mark_lit && cursor_in_view(&u, &w)) draw_lines(mark_lines(u, w), 15);
}

// Zoomed out: lines taken away (dark, then the cells beneath them drawn
// again) and what else lies over the cells drawn again over them.
void take_away(const lines& l) {
  draw_lines(l, 0);
  for (int i = 0; i < l.n; ++i) repaint_cells(old_ptr, view_now(), l.at[i].x1, l.at[i].y1, l.at[i].x2, l.at[i].y2);
  draw_overlays();
}

// ---- the display --------------------------------------------------------------

// The planes made equal where the view shows them: the words shown copied
// from the next-generation plane into the current one. Outside the view the
// current plane is not looked at again before the planes are next
// exchanged, which replaces it whole (app/simulation.h).
[[gnu::always_inline]] inline void equalise_shown() {
  if (system_world()) {  // a copy of known size, which the compiler inlines
    std::memcpy(old_ptr, new_ptr, sizeof(plane));
    return;
  }
  each_view_run(view_now(), [](int g, int r, int n) {
    std::memcpy(old_ptr[g] + r, new_ptr[g] + r, static_cast<std::size_t>(n) * sizeof(std::int16_t));
    tiles_written(old_ptr, g, r, n);
  });
}

[[gnu::always_inline]] inline bool draw_changes() {
  const view_state& v = view_now();
  if (v.scale == 5) {
    std::uint64_t columns[kGroups];
    const std::uint64_t rows = find_view_changes(old_ptr, new_ptr, v, columns);
    if (rows == 0) return false;
    draw_view_changes(old_ptr, new_ptr, v, columns);
    if (!hand_marks.empty()) draw_hand_marks(true);  // cells drawn anew beneath them
    return true;
  }
  const bool drawn = draw_zoomed_changes(old_ptr, new_ptr, v);
  if (drawn) draw_overlays();
  return drawn;
}

// The view due taken and drawn whole: the picture inside the rim cleared
// (the old rim too, where it changes), the rim drawn, every live cell
// shown drawn, the planes made equal there, then the outline and the
// cursor.
void draw_view_anew() {
  const view_state before = view_now();
  take_view();
  const view_state& v = view_now();
  clear_pixels(14, 33, std::max(rim_right(before), rim_right(v)), std::max(rim_bottom(before), rim_bottom(v)));
  rim();
  each_view_run(view_now(), [](int g, int r, int n) {
    std::memset(old_ptr[g] + r, 0, static_cast<std::size_t>(n) * sizeof(std::int16_t));
    tiles_written(old_ptr, g, r, n);
  });
  outline_drawn = mark_lit = false;
  draw_changes();
  equalise_shown();
  onblk();
  putptr((period & 0x20) == 0 ? 15 : 0);
}

// The cursor's service of a display: updpointer() 60 times, as the walk of
// the system's world does it once for each row. Only the first may move the
// cursor (and the block outline); after it the cursor stands still, so the
// others advance the blink counter and each draws the cursor over the one
// before, and only the last drawing is left.
[[gnu::always_inline]] inline void serve_cursor() {
  updpointer();
  int u = 0, w = 0;
  if (zoomed() || !cursor_in_view(&u, &w)) {  // served as it is
    for (int i = 1; i < kServedUpdates; ++i) updpointer();
    return;
  }
  put_cursor_square(u, w, blink(kServedUpdates - 1));
}

}  // namespace

void display() {
  const bool anew = view_due();
  if (anew) {
    draw_view_anew();
  } else if (draw_changes()) {
    equalise_shown();
  }
  if (dying_in_use() || dying_cells_in_sight()) draw_dying_cells(anew);
  serve_cursor();
  if (view_due()) {  // the cursor's move took it out of the view
    draw_view_anew();
    if (dying_in_use() || dying_cells_in_sight()) draw_dying_cells(true);
  }
  // Where a walk with dump would have left its position.
  dump_col = kCellLeft + kCellPitch * (world_columns() - 1);
  dump_row = kCellTop + kCellPitch * (world_rows() - 1);
}

namespace {

// Zoomed out, the cursor's ring at view cell (u, w) lit or taken away.
[[gnu::noinline]] void put_mark(int u, int w, int col) {
  const bool lit = col != 0;
  if (lit == mark_lit) return;
  mark_lit = lit;
  if (lit) {
    draw_lines(mark_lines(u, w), 15);
  } else {
    take_away(mark_lines(u, w));
  }
}

// Off the world (only where a caller set oldX, oldY itself in a world the
// view shows whole): clipped.
[[gnu::noinline]] void put_clipped_cursor(int col) {
  if (view_now().columns < world_columns() || view_now().rows < world_rows()) return;
  const int x = kCellLeft + 1 + kCellPitch * oldX;
  const int y = kCellTop + 1 + kCellPitch * oldY;
  putpixel(x, y, col);
  putpixel(x + 1, y + 1, col);
  putpixel(x + 1, y, col);
  putpixel(x, y + 1, col);
}

}  // namespace

void putptr(int col) {
  int u = 0, w = 0;
  const bool shown = cursor_in_view(&u, &w);
  if (!zoomed()) {
    if (shown) {
      put_cursor_square(u, w, col != 0);
    } else {
      put_clipped_cursor(col);
    }
  } else if (shown) {
    put_mark(u, w, col);
  }
}

void onptr() { putptr(15); }
void offptr() { putptr(0); }

bool view_cell_at_pixel(int x, int y, int* u, int* w) {
  const view_state& v = view_now();
  const view_pixels px = pixels_of(v);
  const int right = px.line_after_x(v.columns - 1), bottom = px.line_after_y(v.rows - 1);
  if (x < kOutlineLeft || x > right || y < kOutlineTop || y > bottom) return false;
  // The first column and row also own the lines beside the rim left and
  // above, the last those right and below.
  view_cell_under(v, x, y, u, w);
  return true;
}

bool cell_at_pixel(int x, int y, int* c, int* r) {
  int u = 0, w = 0;
  if (!view_cell_at_pixel(x, y, &u, &w)) return false;
  *c = world_column_at(view_now(), u);
  *r = world_row_at(view_now(), w);
  return true;
}

int wrap_position(int v, int n) {
  v %= n;
  return v < 0 ? v + n : v;
}

void updpointer() {
  if (oldX == curX && oldY == curY) {
    if (blink(1)) {
      onptr();
    } else {
      offptr();
    }
    return;
  }
  offptr();
  offblk();
  const int x = wrap_position(curX, world_columns()), y = wrap_position(curY, world_rows());
  if (!system_world()) {
    travel_x += curX - x;
    travel_y += curY - y;
  }
  curX = static_cast<std::int16_t>(x);
  curY = static_cast<std::int16_t>(y);
  oldX = curX;
  oldY = curY;
  view_follow(oldX, oldY);
  onptr();
  onblk();
}

void anchor_travel() {
  // The cursor's next update may still carry it round an edge to the
  // anchor's cell: that way round is no travel.
  travel_x = wrap_position(curX, world_columns()) - curX;
  travel_y = wrap_position(curY, world_rows()) - curY;
}

int moving_corner_x() { return oldX + travel_x; }
int moving_corner_y() { return oldY + travel_y; }

void set_travel(int x, int y) {
  travel_x = x;
  travel_y = y;
}

block_bounds block_rect() {
  int ox = blockX, oy = blockY;
  int cx = oldX, cy = oldY;
  if (blockon == 2) {
    ox = oldX - blockX;
    oy = oldY - blockY;
  } else {
    cx += travel_x;
    cy += travel_y;
  }
  return {std::min(cx, ox), std::max(cx, ox), std::min(cy, oy), std::max(cy, oy)};
}

block_span block_span_now() {
  const block_bounds b = block_rect();
  const bool wraps = !system_world();
  auto run = [wraps](int first, int last, int side) {
    if (!wraps) return world_run{first, last - first + 1, false};
    return world_run{wrap_position(first, side), std::min(last - first + 1, side), true};
  };
  return {run(b.left, b.right, world_columns()), run(b.top, b.bottom, world_rows())};
}

void putblk(std::int16_t col) {
  if (blockon == 0) return;
  if (!zoomed()) {
    draw_lines(outline_lines(), col);
    draw_hand_marks(col != 0);
    return;
  }
  const bool was_drawn = outline_drawn;
  outline_drawn = col != 0;
  if (outline_drawn) {
    draw_lines(outline_lines(), 15);
    draw_hand_marks(true);
  } else {
    if (was_drawn) draw_hand_marks(false);
    take_away(outline_lines());
  }
}

void set_hand_marks(std::vector<std::pair<int, int>> marks) { hand_marks = std::move(marks); }

void onblk() { putblk(15); }
void offblk() { putblk(0); }

void change_world(const world_size& size) {
  set_world_size(size);
  curX = curY = oldX = oldY = 0;
  blockon = blockX = blockY = 0;
  travel_x = travel_y = 0;
  mark_lit = outline_drawn = false;
  hand_marks.clear();
  reset_view();
}

void reset_display() {
  curX = curY = oldX = oldY = 0;
  blockon = blockX = blockY = 0;
  period = 0;
  mod = 0;
  travel_x = travel_y = 0;
  mark_lit = outline_drawn = false;
  hand_marks.clear();
  reset_view();
  start_dump();
}

}  // namespace lifebench
