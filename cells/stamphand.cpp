#include "cells/stamphand.h"

#include <algorithm>

#include "cells/view/display.h"
#include "cells/formats/patternfile.h"
#include "cells/stampfile.h"

namespace lifebench {
namespace {

std::optional<stamp_cells> held;  // the stamp held in memory, when there is one
turn lie;                         // how the stamp in hand lies
bool floats = false;              // the held stamp is drawn with its cells

// The floating stamp's live cells as it lies, for the display.
void mark_hand() {
  std::vector<std::pair<int, int>> marks;
  std::string error;
  if (floats && held) {
    const cell_pos size = turned_size(lie, held->columns, held->rows);
    if (const std::optional<hand_stamp> h = take_hand(size.x, size.y, error)) {
      for (int r = 0; r < h->part.rows; ++r)
        for (int c = 0; c < h->part.columns; ++c)
          if (h->part.at(c, r) == stamp_cell::live) marks.emplace_back(c, r);
    }
  }
  set_hand_marks(std::move(marks));
}

// A region of a stamp held in memory.
stamp_cells held_region(const stamp_cells& whole, int x, int y, int w, int h) {
  stamp_cells out;
  out.columns = w;
  out.rows = h;
  out.cells.reserve(static_cast<std::size_t>(w) * h);
  for (int r = y; r < y + h; ++r)
    for (int c = x; c < x + w; ++c) out.cells.push_back(whole.at(c, r));
  if (!whole.states.empty())
    for (int r = y; r < y + h; ++r)
      for (int c = x; c < x + w; ++c) out.states.push_back(whole.states[static_cast<std::size_t>(r) * whole.columns + c]);
  return out;
}

}  // namespace

void hand_from_file() {
  held.reset();
  lie = turn{};
  hand_sink();
}

void hand_hold(stamp_cells whole) {
  held = std::move(whole);
  lie = turn{};
  hand_sink();
}

void hand_turn(turn_step step) {
  lie = turned(lie, step);
  if (floats) mark_hand();
}

void hand_float() {
  floats = held.has_value();
  mark_hand();
}

void hand_sink() {
  floats = false;
  set_hand_marks({});
}

bool hand_floats() { return floats; }

const turn& hand_lie() { return lie; }

std::optional<hand_stamp> take_hand(int columns, int rows, std::string& error) {
  hand_stamp out;
  if (held) {
    const stamp_cells& whole = *held;
    const cell_pos size = turned_size(lie, whole.columns, whole.rows);
    out.width = size.x;
    out.height = size.y;
    out.part = turned_part(lie, whole.columns, whole.rows, columns, rows,
                           [&whole](int x, int y, int w, int h) { return held_region(whole, x, y, w, h); });
    return out;
  }
  if (filnam.empty()) {
    error = "No stamp chosen yet: Read stamp from disk first";
    return std::nullopt;
  }
  if (lie == turn{}) {
    const std::optional<stamp_source> stamp = read_stamp_file(filnam, error);
    if (!stamp) return std::nullopt;
    out.width = stamp->width;
    out.height = stamp->height;
    out.part = stamp_source_cells(*stamp, columns, rows);
    return out;
  }
  // Turned, another part of the file than its top-left one may land in the
  // world: that part is kept as the file is read.
  const std::optional<stamp_source> stamp = read_stamp_file_part(filnam, error, [&](int width, int height) {
    const cell_rect r = source_region(lie, width, height, columns, rows);
    return cell_area{r.w, r.h, r.x, r.y};
  });
  if (!stamp) return std::nullopt;
  const cell_pos size = turned_size(lie, stamp->width, stamp->height);
  out.width = size.x;
  out.height = size.y;
  out.part = turned_part(lie, stamp->width, stamp->height, columns, rows,
                         [&stamp](int x, int y, int w, int h) { return stamp_source_cells(*stamp, w, h, x, y); });
  return out;
}

void hang_stamp_block(int width, int height) {
  blockon = 2;
  blockX = static_cast<std::int16_t>(1 - width);
  blockY = static_cast<std::int16_t>(1 - height);
}

void reset_stamphand() { hand_from_file(); }

}  // namespace lifebench
