#include "cells/view/zoomed.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "cells/view/changed_words.h"
#include "cells/view/shrunk.h"
#include "platform/screen.h"

namespace lifebench {

namespace {

// The pixels of a word's eight cells (bit 0 the leftmost) on one pixel row:
// at 1 pixel a cell a byte, its leftmost pixel the most significant bit; at
// 2 pixels two bytes, the first for cells 0..3.
constexpr std::array<std::uint8_t, 256> one_pixel() {
  std::array<std::uint8_t, 256> t{};
  for (unsigned v = 0; v < 256; ++v)
    for (int b = 0; b < 8; ++b)
      if (v & (1u << b)) t[v] = static_cast<std::uint8_t>(t[v] | (0x80u >> b));
  return t;
}
constexpr std::array<std::uint16_t, 256> two_pixels() {
  std::array<std::uint16_t, 256> t{};
  for (unsigned v = 0; v < 256; ++v)
    for (int b = 0; b < 8; ++b)
      if (v & (1u << b)) t[v] = static_cast<std::uint16_t>(t[v] | (0xC000u >> (2 * b)));
  return t;
}
constexpr std::array<std::uint8_t, 256> kOnePixel = one_pixel();
constexpr std::array<std::uint16_t, 256> kTwoPixels = two_pixels();

// The cells of view column group k that the view shows: all eight, or the
// first few of the last group of a view whose width is no multiple of 8.
unsigned shown_cells(const view_state& v, int k) {
  const int n = std::clamp(v.columns - 8 * k, 0, 8);
  return (1u << n) - 1;
}

// A byte of the framebuffer with the pixels of `mask` set as in `value`.
void put_byte(std::uint8_t* p, unsigned mask, unsigned value) {
  *p = static_cast<std::uint8_t>((*p & ~mask) | (value & mask));
}

// Draws word `cells` of view column group k in view row w.
void draw_word(std::uint8_t* fb, const view_state& v, int k, int w, unsigned cells) {
  const unsigned keep = shown_cells(v, k);
  if (v.scale == 1) {
    std::uint8_t* p = fb + static_cast<std::size_t>(35 + w) * kScreenStride + 2 + k;
    put_byte(p, kOnePixel[keep], kOnePixel[cells & 0xff]);
    return;
  }
  std::uint8_t* p = fb + static_cast<std::size_t>(35 + 2 * w) * kScreenStride + 2 + 2 * k;
  const unsigned mask = kTwoPixels[keep], value = kTwoPixels[cells & 0xff];
  for (std::uint8_t* row : {p, p + kScreenStride}) {
    put_byte(row, mask >> 8, value >> 8);
    put_byte(row + 1, mask & 0xff, value & 0xff);
  }
}

}  // namespace

bool draw_zoomed_changes(plane_ptr was, plane_ptr now, const view_state& v) {
  if (v.shrink > 1) return draw_shrunk_changes(was, now, v);
  std::uint8_t* const fb = framebuffer_to_draw();
  const int groups = world_groups(), view_groups = (v.columns + 7) / 8;
  // The view's rows: world rows y.. to the world's last, then from row 0.
  const int upper = std::min(v.rows, world_rows() - v.y);
  const struct {
    int view_row, world_row, count;
  } runs[2] = {{0, v.y, upper}, {upper, 0, v.rows - upper}};
  bool any = false;
  for (int k = 0, g = v.x / 8; k < view_groups; ++k, g = g + 1 == groups ? 0 : g + 1) {
    for (const auto& run : runs) {
      for (int i = 0; i < run.count; i += 64) {  // 64 words a scan
        const int r = run.world_row + i;
        for (std::uint64_t m = changed_run(was[g] + r, now[g] + r, std::min(64, run.count - i)); m != 0; m &= m - 1) {
          const int j = std::countr_zero(m);
          draw_word(fb, v, k, run.view_row + i + j, static_cast<unsigned>(now[g][r + j]));
          any = true;
        }
      }
    }
  }
  return any;
}

void repaint_cells(plane_ptr shown, const view_state& v, int x1, int y1, int x2, int y2) {
  if (v.shrink > 1) {
    repaint_shrunk(shown, v, x1, y1, x2, y2);
    return;
  }
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int s = v.scale;
  // floor((p - origin) / s) for pixels left of or above the first cell too.
  auto cell_of = [s](int p, int origin) { return p >= origin ? (p - origin) / s : -1; };
  const int u1 = std::max(cell_of(x1, 16), 0), u2 = std::min(cell_of(x2, 16), v.columns - 1);
  const int w1 = std::max(cell_of(y1, 35), 0), w2 = std::min(cell_of(y2, 35), v.rows - 1);
  for (int w = w1; w <= w2; ++w) {
    const int r = world_row_at(v, w);
    for (int u = u1; u <= u2; ++u) {
      const int c = world_column_at(v, u);
      const int colour = cell_at(shown, c, r) ? 15 : 0;
      for (int dy = 0; dy < s; ++dy)
        for (int dx = 0; dx < s; ++dx) putpixel(16 + s * u + dx, 35 + s * w + dy, colour);
    }
  }
}

void clear_pixels(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  y2 = std::min(y2, kScreenHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  std::uint8_t* const fb = framebuffer_to_draw();
  for (int y = y1; y <= y2; ++y) {
    std::uint8_t* row = fb + static_cast<std::size_t>(y) * kScreenStride;
    for (int x = x1; x <= x2;) {
      if (x % 8 == 0 && x + 7 <= x2) {
        row[x / 8] = 0;
        x += 8;
      } else {
        row[x / 8] = static_cast<std::uint8_t>(row[x / 8] & ~(0x80u >> (x % 8)));
        ++x;
      }
    }
  }
}

}  // namespace lifebench
