#include "app/pointer.h"

#include <cstdlib>

#include "app/editing.h"
#include "app/lifebench.h"
#include "app/simulation.h"
#include "app/undo.h"
#include "cells/blocks.h"
#include "cells/stamphand.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/view/view.h"
#include "menu/menupointer.h"
#include "menu/openmenus.h"

namespace lifebench {
namespace {

enum class stroke_kind { none, pencil, marking };

struct stroke {
  stroke_kind kind = stroke_kind::none;
  bool drawing = false;  // the pencil has left the cell pressed
  bool value = false;    // what the pencil makes the cells it passes
  bool at_cell = false;  // the last point lay on a cell
  int col = 0, row = 0;  // that cell, in the view (cells/view/view.h)
};

stroke now;

// A paste floats in hand (its stamp block hanging at the cursor): the
// pointer moves it and a click places it.
bool paste_in_hand() { return hand_floats() && blockon == 2; }

// The world cell at view cell (u, w) set to `value`.
void set_view_cell(int u, int w, bool value) {
  set_cell(world_column_at(view_now(), u), world_row_at(view_now(), w), value);
}

// Every cell from view cell (c0, r0) to (c1, r1) on a straight line as the
// screen shows them, both ends too.
void draw_line(int c0, int r0, int c1, int r1, bool value) {
  const int dc = std::abs(c1 - c0), dr = -std::abs(r1 - r0);
  const int sc = c0 < c1 ? 1 : -1, sr = r0 < r1 ? 1 : -1;
  int err = dc + dr;
  for (;;) {
    set_view_cell(c0, r0, value);
    if (c0 == c1 && r0 == r1) return;
    const int e2 = 2 * err;
    if (e2 >= dr) {
      err += dr;
      c0 += sc;
    }
    if (e2 <= dc) {
      err += dc;
      r0 += sr;
    }
  }
}

void press(const PointerEvent& e) {
  now = stroke{};
  const in_front front = what_is_in_front();
  if (front == in_front::menus && !e.marking) press_on_menus(e.x, e.y);
  if (front != in_front::world) return;
  int u = 0, w = 0;
  if (!view_cell_at_pixel(e.x, e.y, &u, &w)) return;
  const int c = world_column_at(view_now(), u), r = world_row_at(view_now(), w);
  now.at_cell = true;
  now.col = u;
  now.row = w;
  if (e.marking) {
    now.kind = stroke_kind::marking;
    mark_block(c, r, c, r);
    return;
  }
  if (paste_in_hand()) {  // the click places it there
    place_cursor_at(e.x, e.y);
    updpointer();
    place_hand();
    now = stroke{};
    return;
  }
  now.kind = stroke_kind::pencil;
  now.value = !cell_at(new_ptr, c, r);
  place_cursor_at(e.x, e.y);
}

void move(const PointerEvent& e) {
  if (now.kind == stroke_kind::none || what_is_in_front() != in_front::world) return;
  int c = 0, r = 0;
  if (!view_cell_at_pixel(e.x, e.y, &c, &r)) {
    now.at_cell = false;
    return;
  }
  if (now.kind == stroke_kind::marking) {
    place_cursor_at(e.x, e.y);  // the next cursor update stretches the outline
    return;
  }
  if (now.at_cell && c == now.col && r == now.row) return;
  if (!now.drawing) {
    now.drawing = true;
    note_change_start();
  }
  if (now.at_cell) {
    draw_line(now.col, now.row, c, r, now.value);
  } else {
    set_view_cell(c, r, now.value);
  }
  now.at_cell = true;
  now.col = c;
  now.row = r;
  // A running world would compute the next generation from the drawn
  // cells without showing them first.
  if (steps != 0) display();
}

void release(const PointerEvent& e) {
  move(e);
  if (now.drawing) note_change_end();
  now = stroke{};
}

// The pointer moved with no button held: a paste in hand follows it.
void hover(const PointerEvent& e) {
  if (now.kind != stroke_kind::none || what_is_in_front() != in_front::world || !paste_in_hand()) return;
  place_cursor_at(e.x, e.y);
}

}  // namespace

bool pointer_hover_wanted_now() { return paste_in_hand(); }

void pointer_event(const PointerEvent& event) {
  switch (event.kind) {
    case PointerEvent::Kind::press: press(event); break;
    case PointerEvent::Kind::move: move(event); break;
    case PointerEvent::Kind::release: release(event); break;
    case PointerEvent::Kind::hover: hover(event); break;
  }
}

void reset_pointer() { now = stroke{}; }

}  // namespace lifebench
