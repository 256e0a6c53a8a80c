#include "cells/view/dying_cells.h"

#include <cstdint>
#include <vector>

#include "cells/engine/generations.h"
#include "cells/engine/plane.h"
#include "cells/view/display.h"
#include "cells/view/view.h"
#include "platform/screen.h"

namespace lifebench {

namespace {

// The cells shown dotted, one byte a cell of the world (row by row).
std::vector<std::uint8_t> shown;
int shown_columns = 0, shown_rows = 0;

// The dotted square's pixels: every other one of the outline, from its
// top-left corner round.
constexpr int kDots[6][2] = {{0, 0}, {2, 0}, {3, 1}, {3, 3}, {1, 3}, {0, 2}};

void dots(int u, int w, int col) {
  const int x = kCellLeft + kCellPitch * u, y = kCellTop + kCellPitch * w;
  for (const auto& d : kDots) putpixel(x + d[0], y + d[1], col);
}

}  // namespace

bool dying_cells_drawn = false;

void forget_dying_cells() {
  dying_cells_drawn = false;
  shown.clear();
  shown_columns = shown_rows = 0;
}

// The dots still shown taken away where the cell is not live (the rule has
// no dying states any more).
void take_dots_away(const view_state& v) {
  const int columns = world_columns(), rows = world_rows();
  if (shown_columns != columns || shown_rows != rows) return;
  for (int w = 0; w < v.rows; ++w)
    for (int u = 0; u < v.columns; ++u) {
      const int c = (v.x + u) % columns, r = (v.y + w) % rows;
      if (shown[static_cast<std::size_t>(r) * columns + c] && !cell_at(new_ptr, c, r)) dots(u, w, 0);
    }
}

void draw_dying_cells(bool anew) {
  const view_state& v = view_now();
  if (!dying_in_use() || v.scale != 5) {
    if (!shown.empty() && !anew && v.scale == 5) take_dots_away(v);
    forget_dying_cells();
    return;
  }
  const int columns = world_columns(), rows = world_rows();
  dying_cells_drawn = true;
  if (anew || shown_columns != columns || shown_rows != rows) {
    shown.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
    shown_columns = columns;
    shown_rows = rows;
  }
  const dying_planes& dying = dying_of(new_ptr);
  for (int w = 0; w < v.rows; ++w) {
    const int r = (v.y + w) % rows;
    for (int u0 = 0; u0 < v.columns; u0 += 8) {
      const int g = ((v.x + u0) % columns) / 8;
      const unsigned live = static_cast<std::uint16_t>(new_ptr[g][r]);
      unsigned any = 0;
      for (int k = 0; k < dying.count; ++k)
        any |= static_cast<std::uint16_t>(plane_ptr(dying.bits[static_cast<std::size_t>(k)])[g][r]);
      any &= ~live & 0xffu;
      for (int b = 0; b < 8 && u0 + b < v.columns; ++b) {
        const int c = g * 8 + b;
        std::uint8_t& was = shown[static_cast<std::size_t>(r) * columns + c];
        const bool now = ((any >> b) & 1u) != 0;
        // Drawn every time: a row the live cells' display redrew whole may
        // have taken the dots away.
        if (now) {
          dots(u0 + b, w, 15);
        } else if (was && ((live >> b) & 1u) == 0) {
          dots(u0 + b, w, 0);
        }
        was = now ? 1 : 0;
      }
    }
  }
}

}  // namespace lifebench
