#include "cells/blockturn.h"

#include <vector>

#include "cells/blocks.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/stamphand.h"

namespace lifebench {
namespace {

std::string size_text(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

turn_result turn_stamp(turn_step step, std::string& error) {
  // The stamp's size: its file is read anew (it may have changed).
  if (!take_hand(0, 0, error)) return turn_result::refused;
  // Taken away as it lay (a floating stamp's cells with it), then turned.
  offblk();
  hand_turn(step);
  std::optional<hand_stamp> now = take_hand(0, 0, error);
  if (!now) {
    onblk();
    return turn_result::refused;
  }
  hang_stamp_block(now->width, now->height);
  onblk();
  return turn_result::stamp;
}

turn_result turn_cells(turn_step step, std::string& error) {
  const block_bounds b = block_rect();
  const int w = b.right - b.left + 1, h = b.bottom - b.top + 1;
  const turn t = turned(turn{}, step);
  const cell_pos size = turned_size(t, w, h);
  const int left = b.left + (w - size.x) / 2, top = b.top + (h - size.y) / 2;
  const int columns = world_columns(), rows = world_rows();
  // In the system's world a block never goes round an edge; in every other
  // it may, as long as it is no larger than the world.
  const bool fits = system_world() ? left >= 0 && top >= 0 && left + size.x <= columns && top + size.y <= rows
                                   : size.x <= columns && size.y <= rows;
  if (!fits) {
    error = "Turned, the " + size_text(w, h) + " block would leave the world: nothing turned";
    return turn_result::refused;
  }
  auto column = [columns](int c) { return wrap_position(c, columns); };
  auto row = [rows](int r) { return wrap_position(r, rows); };
  std::vector<bool> was(static_cast<std::size_t>(w) * h);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      was[static_cast<std::size_t>(r) * w + c] = cell_at(new_ptr, column(b.left + c), row(b.top + r));
      set_cell(column(b.left + c), row(b.top + r), false);
    }
  for (int v = 0; v < size.y; ++v)
    for (int u = 0; u < size.x; ++u) {
      const cell_pos s = source_cell(t, w, h, u, v);
      set_cell(column(left + u), row(top + v), was[static_cast<std::size_t>(s.y) * w + s.x]);
    }
  // The cursor keeps its side of the block in each direction.
  const int cursor_x = moving_corner_x(), cursor_y = moving_corner_y();
  const bool cursor_right = cursor_x > blockX || (cursor_x == blockX && cursor_x == b.right);
  const bool cursor_below = cursor_y > blockY || (cursor_y == blockY && cursor_y == b.bottom);
  const int right = left + size.x - 1, bottom = top + size.y - 1;
  // The fixed corner inside the world, the cursor's as far from it as the
  // block reaches.
  const int corner_x = cursor_right ? left : right, corner_y = cursor_below ? top : bottom;
  const int fixed_x = column(corner_x), fixed_y = row(corner_y);
  mark_block(fixed_x, fixed_y, fixed_x + (cursor_right ? right : left) - corner_x,
             fixed_y + (cursor_below ? bottom : top) - corner_y);
  return turn_result::cells;
}

}  // namespace

turn_result turn_block(turn_step step, std::string& error) {
  if (blockon == 2) return turn_stamp(step, error);
  if (blockon == 1) return turn_cells(step, error);
  return turn_result::nothing;
}

}  // namespace lifebench
