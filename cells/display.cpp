#include "cells/display.h"

#include <algorithm>
#include <cstring>

#include "cells/plane.h"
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

}  // namespace

void rim() {
  setcolor(15);
  rectangle(696, 335, 14, 33);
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
  if (dump_col == kCellLeft + kCellPitch * kColumns) {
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

// Draws the cells of word [g] of row r whose bits are set in diff, lit or
// dark as their bits in `now`.
[[gnu::noinline]] void draw_word(int g, int r, unsigned diff, unsigned now) {
  const int y = kCellTop + kCellPitch * r;
  while (diff != 0) {
    const int b = __builtin_ctz(diff);
    diff &= diff - 1;
    const int x = kCellLeft + kCellPitch * (8 * g + b);
    if (now & (1u << b)) {
      turnon(x, y);
    } else {
      turnoff(x, y);
    }
  }
}

}  // namespace

void display() {
  // Which words of each row differ, found in one pass over the planes, four
  // rows of a column group at a time.
  static_assert(kRows % 4 == 0);
  std::uint32_t differ[kRows] = {};
  for (int g = 0; g < kGroups; ++g) {
    for (int r = 0; r < kRows; r += 4) {
      std::uint64_t o, n;
      std::memcpy(&o, &old_ptr[g][r], sizeof o);
      std::memcpy(&n, &new_ptr[g][r], sizeof n);
      if (o == n) continue;
      for (int k = 0; k < 4; ++k)
        if (old_ptr[g][r + k] != new_ptr[g][r + k]) differ[r + k] |= std::uint32_t{1} << g;
    }
  }
  for (int r = 0; r < kRows; ++r) {
    for (std::uint32_t m = differ[r]; m != 0; m &= m - 1) {
      const int g = __builtin_ctz(m);
      const std::int16_t now = new_ptr[g][r];
      draw_word(g, r, static_cast<unsigned>(old_ptr[g][r] ^ now) & 0xffu, static_cast<unsigned>(now));
      old_ptr[g][r] = now;
    }
    updpointer();
  }
  // Where a walk with dump would have left its position.
  dump_col = kCellLeft + kCellPitch * (kColumns - 1);
  dump_row = kCellTop + kCellPitch * (kRows - 1);
}

void putptr(int col) {
  const int x = kCellLeft + 1 + kCellPitch * oldX;
  const int y = kCellTop + 1 + kCellPitch * oldY;
  putpixel(x, y, col);
  putpixel(x + 1, y + 1, col);
  putpixel(x + 1, y, col);
  putpixel(x, y + 1, col);
}

void onptr() { putptr(15); }
void offptr() { putptr(0); }

bool cell_at_pixel(int x, int y, int* c, int* r) {
  if (x < kOutlineLeft || x > kOutlineRight || y < kOutlineTop || y > kOutlineBottom) return false;
  *c = std::min((x - kOutlineLeft) / kCellPitch, kColumns - 1);
  *r = std::min((y - kOutlineTop) / kCellPitch, kRows - 1);
  return true;
}

int wrap_position(int v, int n) {
  v %= n;
  return v < 0 ? v + n : v;
}

void updpointer() {
  if (oldX == curX && oldY == curY) {
    period = static_cast<std::int16_t>((period + 1) % 64);
    if (period & 0x20) {
      offptr();
    } else {
      onptr();
    }
    return;
  }
  offptr();
  offblk();
  curX = static_cast<std::int16_t>(wrap_position(curX, kColumns));
  curY = static_cast<std::int16_t>(wrap_position(curY, kRows));
  oldX = curX;
  oldY = curY;
  onptr();
  onblk();
}

block_bounds block_rect() {
  int ox = blockX, oy = blockY;
  if (blockon == 2) {
    ox = oldX - blockX;
    oy = oldY - blockY;
  }
  return {std::min<int>(oldX, ox), std::max<int>(oldX, ox), std::min<int>(oldY, oy),
          std::max<int>(oldY, oy)};
}

void putblk(std::int16_t col) {
  if (blockon == 0) return;
  const block_bounds b = block_rect();
  const int x1 = kCellPitch * b.left + kOutlineLeft;
  const int y1 = kCellPitch * b.top + kOutlineTop;
  const int x2 = kCellPitch * b.right + kOutlineLeft + kCellPitch;
  const int y2 = kCellPitch * b.bottom + kOutlineTop + kCellPitch;
  setcolor(col);
  // Clipped to the gap lines inside the rim: each side that lies on a line
  // inside the range is drawn over the part of it that lies inside; the
  // others are not drawn.
  const int cx1 = std::max(x1, kOutlineLeft), cx2 = std::min(x2, kOutlineRight);
  const int cy1 = std::max(y1, kOutlineTop), cy2 = std::min(y2, kOutlineBottom);
  if (cx1 > cx2 || cy1 > cy2) return;
  if (y1 >= kOutlineTop) rectangle(cx1, y1, cx2, y1);
  if (y2 <= kOutlineBottom) rectangle(cx1, y2, cx2, y2);
  if (x1 >= kOutlineLeft) rectangle(x1, cy1, x1, cy2);
  if (x2 <= kOutlineRight) rectangle(x2, cy1, x2, cy2);
}

void onblk() { putblk(15); }
void offblk() { putblk(0); }

void reset_display() {
  curX = curY = oldX = oldY = 0;
  blockon = blockX = blockY = 0;
  period = 0;
  mod = 0;
  start_dump();
}

}  // namespace lifebench
