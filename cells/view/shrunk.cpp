#include "cells/view/shrunk.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cells/view/changed_words.h"
#include "platform/screen.h"

namespace lifebench {

namespace {

// The pixel columns and rows a shrunk view covers.
int pixel_columns(const view_state& v) { return (v.columns + v.shrink - 1) / v.shrink; }
int pixel_rows(const view_state& v) { return (v.rows + v.shrink - 1) / v.shrink; }

// The view's words of pixel row i, OR'ed over the square's rows: word k
// for view column group k (world group v.x / 8 + k, round the torus).
void square_rows(plane_ptr p, const view_state& v, int i, std::vector<std::uint16_t>& words) {
  const int groups = world_groups(), view_groups = (v.columns + 7) / 8;
  words.assign(static_cast<std::size_t>(view_groups), 0);
  const int first = v.shrink * i, last = std::min(first + v.shrink, v.rows);
  for (int w = first; w < last; ++w) {
    const int r = world_row_at(v, w);
    for (int k = 0, g = v.x / 8; k < view_groups; ++k, g = g + 1 == groups ? 0 : g + 1)
      words[static_cast<std::size_t>(k)] |= static_cast<std::uint16_t>(p[g][r]);
  }
}

// Whether pixel j of a pixel row whose square words are `words` is lit.
bool square_lit(const std::vector<std::uint16_t>& words, int shrink, int j) {
  const int cell = shrink * j;
  const std::size_t k = static_cast<std::size_t>(cell / 8);
  if (shrink >= 8) {
    unsigned any = 0;
    for (std::size_t n = 0; n < static_cast<std::size_t>(shrink / 8) && k + n < words.size(); ++n) any |= words[k + n];
    return (any & 0xff) != 0;
  }
  return ((words[k] >> (cell % 8)) & ((1u << shrink) - 1)) != 0;
}

void put(std::uint8_t* fb, int x, int y, bool lit) {
  std::uint8_t& b = fb[static_cast<std::size_t>(y) * kScreenStride + static_cast<std::size_t>(x / 8)];
  const std::uint8_t bit = static_cast<std::uint8_t>(0x80u >> (x % 8));
  b = lit ? static_cast<std::uint8_t>(b | bit) : static_cast<std::uint8_t>(b & ~bit);
}

// Draws pixel rows [i1, i2] and columns [j1, j2] of view v from plane p.
void draw_pixels(plane_ptr p, const view_state& v, int i1, int i2, int j1, int j2) {
  std::uint8_t* const fb = framebuffer_to_draw();
  std::vector<std::uint16_t> words;
  for (int i = i1; i <= i2; ++i) {
    square_rows(p, v, i, words);
    for (int j = j1; j <= j2; ++j) put(fb, 16 + j, 35 + i, square_lit(words, v.shrink, j));
  }
}

}  // namespace

bool draw_shrunk_changes(plane_ptr was, plane_ptr now, const view_state& v) {
  bool any = false;
  each_view_run(v, [&](int g, int r, int n) {
    for (int i = 0; i < n && !any; i += 64) any = changed_run(was[g] + r + i, now[g] + r + i, std::min(64, n - i)) != 0;
  });
  if (any) draw_pixels(now, v, 0, pixel_rows(v) - 1, 0, pixel_columns(v) - 1);
  return any;
}

void repaint_shrunk(plane_ptr shown, const view_state& v, int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int j1 = std::max(x1 - 16, 0), j2 = std::min(x2 - 16, pixel_columns(v) - 1);
  const int i1 = std::max(y1 - 35, 0), i2 = std::min(y2 - 35, pixel_rows(v) - 1);
  if (j1 > j2 || i1 > i2) return;
  draw_pixels(shown, v, i1, i2, j1, j2);
}

}  // namespace lifebench
