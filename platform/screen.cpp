/*
 * Draws into one packed one-bit framebuffer held in a single state object together with the
 * current colour, fill style and graphics flag. Shapes are clipped first and then written with
 * byte masks, while text and saved images go pixel by pixel. Colours are reduced to lit or dark at
 * the moment of drawing. Drawing raises a generation count, which is how a host learns that the
 * picture has moved on. The drawing calls do not check the graphics flag, so they change the
 * framebuffer even when graphics are off.
 */
#include "platform/screen.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/font8x8.h"
#include "platform/host.h"
#include "platform/patterns.h"

namespace lifebench {
namespace {

struct ScreenState {
  std::array<std::uint8_t, kScreenBytes> bits{};
  bool on = false;
  int color = 15;
  int fill_pattern = 1;
  int fill_color = 15;
  std::uint64_t generation = 0;
};

ScreenState state;

ScreenState& st() { return state; }

// Sets or clears pixels x0..x1 (inclusive, already clipped) of row y.
void span(int x0, int x1, int y, bool lit) {
  std::uint8_t* row = st().bits.data() + static_cast<std::size_t>(y) * kScreenStride;
  int b0 = x0 >> 3, b1 = x1 >> 3;
  // The masks keep the pixels from x0 to the end of its byte and from the start of x1's byte up to
  // x1. For x0 = 3 and x1 = 12, m0 is 0x1F and m1 is 0xF8.
  std::uint8_t m0 = static_cast<std::uint8_t>(0xFFu >> (x0 & 7));
  std::uint8_t m1 = static_cast<std::uint8_t>(0xFFu << (7 - (x1 & 7)));
  // When both ends share a byte, only the overlap of the masks is in the span; using them one
  // after the other would touch pixels outside it.
  if (b0 == b1) {
    std::uint8_t m = m0 & m1;
    row[b0] = lit ? (row[b0] | m) : (row[b0] & ~m);
    return;
  }
  row[b0] = lit ? (row[b0] | m0) : (row[b0] & ~m0);
  for (int b = b0 + 1; b < b1; ++b) row[b] = lit ? 0xFF : 0x00;
  row[b1] = lit ? (row[b1] | m1) : (row[b1] & ~m1);
}

// Does no bounds check, so callers must test the coordinates first.
void set_pixel(int x, int y, bool lit) {
  std::uint8_t& byte = st().bits[static_cast<std::size_t>(y) * kScreenStride + (x >> 3)];
  std::uint8_t m = static_cast<std::uint8_t>(0x80u >> (x & 7));
  byte = lit ? (byte | m) : (byte & ~m);
}

bool inside(int x, int y) { return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight; }

// Clipped horizontal line.
void hline(int x0, int x1, int y, bool lit) {
  if (y < 0 || y >= kScreenHeight) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, kScreenWidth - 1);
  if (x0 <= x1) span(x0, x1, y, lit);
}

// Clipped vertical line.
void vline(int x, int y0, int y1, bool lit) {
  if (x < 0 || x >= kScreenWidth) return;
  y0 = std::max(y0, 0);
  y1 = std::min(y1, kScreenHeight - 1);
  if (y0 > y1) return;
  std::uint8_t* p = st().bits.data() + static_cast<std::size_t>(y0) * kScreenStride + (x >> 3);
  const std::uint8_t m = static_cast<std::uint8_t>(0x80u >> (x & 7));
  for (int y = y0; y <= y1; ++y, p += kScreenStride) *p = lit ? (*p | m) : (*p & ~m);
}

struct Rect {
  int left, top, right, bottom;  // inclusive; empty when left > right or top > bottom
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  bool empty() const { return left > right || top > bottom; }
};

// Orders the corners before clamping them. A rectangle wholly off the screen comes out empty:
// columns 730 to 740 become left 730 and right 719.
Rect clip_rect(int left, int top, int right, int bottom) {
  Rect r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, kScreenWidth - 1);
  r.bottom = std::min(r.bottom, kScreenHeight - 1);
  return r;
}

constexpr std::size_t kImageHeader = 16;  // width, height, offset x, offset y

// Rounds up to whole bytes, so a width of 9 takes 2.
std::size_t image_row_bytes(int width) { return static_cast<std::size_t>(width + 7) / 8; }

// A dark screen with colour 15 and solid fill 15, graphics on or off.
void start_fresh(bool on) {
  ScreenState& s = st();
  s.bits.fill(0);
  s.on = on;
  s.color = 15;
  s.fill_pattern = 1;
  s.fill_color = 15;
  // The count goes up rather than back to 0, so a host comparing it with the value it last saw
  // notices the cleared screen.
  ++s.generation;
}

}  // namespace

void initgraph(int* driver, int* mode, const char* /*path*/) {
  // The host is asked first; if it refuses, *mode, the framebuffer and the drawing state are left
  // as they were.
  int code = host().graphics_start();
  if (code < 0) {
    *driver = code;
    return;
  }
  *driver = kGraphicsDriver;
  *mode = 0;
  start_fresh(true);
}

void closegraph() {
  if (!st().on) return;
  // Cleared before the host is told, so code reached from graphics_stop() already sees graphics
  // off and a nested closegraph() returns at once.
  st().on = false;
  host().graphics_stop();
}

bool graphics_on() { return st().on; }

void clearviewport() {
  st().bits.fill(0);
  ++st().generation;
}

void setcolor(int color) { st().color = color; }
int getcolor() { return st().color; }

namespace {

// A small outline wholly on the screen whose columns fit in two bytes: each
// row is one masked 16-bit update. The cells of the world are drawn this way.
void small_rectangle(int l, int t, int r, int b, bool lit) {
  const int byte0 = l >> 3;
  const int first = l - byte0 * 8, last = r - byte0 * 8;  // 0..15
  // Bit 15 stands for the leftmost pixel of the first byte. For l = 5 and r = 12, edge is 0x07F8
  // (columns 5 to 12) and sides is 0x0408 (columns 5 and 12 alone).
  const std::uint16_t edge = static_cast<std::uint16_t>((0xFFFFu >> first) & (0xFFFFu << (15 - last)));
  const std::uint16_t sides = static_cast<std::uint16_t>((0x8000u >> first) | (0x8000u >> last));
  std::uint8_t* row = st().bits.data() + static_cast<std::size_t>(t) * kScreenStride + byte0;
  for (int y = t; y <= b; ++y, row += kScreenStride) {
    const std::uint16_t m = (y == t || y == b) ? edge : sides;
    const auto hi = static_cast<std::uint8_t>(m >> 8), lo = static_cast<std::uint8_t>(m & 0xFF);
    row[0] = lit ? (row[0] | hi) : (row[0] & ~hi);
    // An outline within one byte has no low half. Skipping it keeps row[1] from being touched,
    // which in the last byte of the bottom row would lie past the framebuffer.
    if (lo) row[1] = lit ? (row[1] | lo) : (row[1] & ~lo);
  }
}

}  // namespace

void rectangle(int left, int top, int right, int bottom) {
  int l = std::min(left, right), r = std::max(left, right);
  int t = std::min(top, bottom), b = std::max(top, bottom);
  bool lit = st().color != 0;
  // The width is measured from the start of l's byte, not from l: with l = 5, r = 15 still fits in
  // two bytes and r = 16 does not.
  if (l >= 0 && t >= 0 && r < kScreenWidth && b < kScreenHeight && r - (l & ~7) < 16) {
    small_rectangle(l, t, r, b, lit);
    ++st().generation;
    return;
  }
  // Each side is clipped by itself, so a side off the screen disappears instead of being drawn
  // along the border.
  hline(l, r, t, lit);
  hline(l, r, b, lit);
  vline(l, t, b, lit);
  vline(r, t, b, lit);
  ++st().generation;
}

void setfillstyle(int pattern, int color) {
  // Keeps the stored pattern within 0-11, since bar() passes it on without another check.
  if (pattern < 0 || pattern >= kFillPatterns) return;  // 12-14: the style in force stays
  st().fill_pattern = pattern;
  st().fill_color = color;
}

void bar(int left, int top, int right, int bottom) {
  Rect r = clip_rect(left, top, right, bottom);
  if (r.empty()) return;
  const FillPattern& pat = fill_pattern(st().fill_pattern);
  bool lit = st().fill_color != 0;
  for (int y = r.top; y <= r.bottom; ++y) {
    // The row comes from the screen's y, not the bar's top, which keeps adjoining bars aligned.
    // With fill colour 0 the whole bar goes dark, whatever the pattern.
    std::uint8_t bits = lit ? pat[static_cast<std::size_t>(y & 7)] : 0;
    std::uint8_t* row = st().bits.data() + static_cast<std::size_t>(y) * kScreenStride;
    for (int x = r.left; x <= r.right;) {
      int b = x >> 3;
      int last = std::min(r.right, b * 8 + 7);
      // Covers the bar's part of one byte. Columns 3 to 20 take three turns with masks 0x1F, 0xFF
      // and 0xF8. Clear pattern bits darken their pixels, while pixels outside the mask are kept.
      std::uint8_t m = static_cast<std::uint8_t>((0xFFu >> (x & 7)) & (0xFFu << (7 - (last & 7))));
      row[b] = static_cast<std::uint8_t>((row[b] & ~m) | (bits & m));
      x = last + 1;
    }
  }
  ++st().generation;
}

void putpixel(int x, int y, int color) {
  if (!inside(x, y)) return;
  set_pixel(x, y, color != 0);
  ++st().generation;
}

int getpixel(int x, int y) {
  if (!inside(x, y)) return 0;
  std::uint8_t byte = st().bits[static_cast<std::size_t>(y) * kScreenStride + (x >> 3)];
  return (byte >> (7 - (x & 7))) & 1;
}

void outtextxy(int x, int y, const char* text) {
  bool lit = st().color != 0;
  for (const char* p = text; *p; ++p, x += 8) {
    // x only grows, so nothing after this can be visible; a character left of the screen is just
    // skipped, because later ones may still reach it.
    if (x >= kScreenWidth) break;
    if (x + 7 < 0) continue;
    // The cast keeps characters above 127 from becoming negative indexes where char is signed.
    const Glyph& g = kFont8x8[static_cast<unsigned char>(*p)];
    for (int row = 0; row < 8; ++row) {
      std::uint8_t bits = g[static_cast<std::size_t>(row)];
      for (int col = 0; col < 8; ++col)
        if (bits & (0x80u >> col) && inside(x + col, y + row)) set_pixel(x + col, y + row, lit);
    }
  }
  ++st().generation;
}

int textwidth(const char* text) { return 8 * static_cast<int>(std::strlen(text)); }
int textheight(const char* /*text*/) { return 8; }

// Clips as getimage() does, so the same corners give the size its buffer needs. Columns 0 to 9 and
// rows 0 to 4 take 16 + 2 * 5 = 26 bytes.
unsigned imagesize(int left, int top, int right, int bottom) {
  Rect r = clip_rect(left, top, right, bottom);
  if (r.empty()) return kImageHeader;
  return static_cast<unsigned>(kImageHeader + image_row_bytes(r.width()) * r.height());
}

void getimage(int left, int top, int right, int bottom, void* buffer) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  Rect r = clip_rect(left, top, right, bottom);
  const std::int32_t w = r.empty() ? 0 : r.width(), h = r.empty() ? 0 : r.height();
  // Where the saved part starts within the rectangle asked for.
  const std::int32_t dx = r.left - std::min(left, right), dy = r.top - std::min(top, bottom);
  const std::int32_t header[4] = {w, h, dx, dy};
  // Copying bytes lets the caller's buffer have any alignment.
  std::memcpy(out, header, sizeof header);
  std::uint8_t* dst = out + kImageHeader;
  std::size_t rb = image_row_bytes(w);
  for (int y = 0; y < h; ++y, dst += rb) {
    // The loop below only sets lit bits, so the row must start dark.
    std::memset(dst, 0, rb);
    for (int x = 0; x < w; ++x)
      if (getpixel(r.left + x, r.top + y)) dst[x >> 3] |= static_cast<std::uint8_t>(0x80u >> (x & 7));
  }
}

void putimage(int left, int top, const void* buffer, int /*op*/) {
  const auto* in = static_cast<const std::uint8_t*>(buffer);
  std::int32_t header[4];
  std::memcpy(header, in, sizeof header);
  const int w = header[0], h = header[1];
  left += header[2];
  top += header[3];
  const std::uint8_t* src = in + kImageHeader;
  std::size_t rb = image_row_bytes(w);
  // src advances in the loop header, so rows skipped above the screen still consume their bytes.
  for (int y = 0; y < h; ++y, src += rb) {
    int sy = top + y;
    if (sy < 0 || sy >= kScreenHeight) continue;
    for (int x = 0; x < w; ++x) {
      int sx = left + x;
      if (sx < 0 || sx >= kScreenWidth) continue;
      // Writes dark pixels as well as lit ones, replacing what was there regardless of the current
      // colour.
      set_pixel(sx, sy, (src[x >> 3] >> (7 - (x & 7))) & 1);
    }
  }
  ++st().generation;
}

int getmaxx() { return kScreenWidth - 1; }
int getmaxy() { return kScreenHeight - 1; }

const std::uint8_t* framebuffer() { return st().bits.data(); }
std::uint8_t* framebuffer_to_draw() {
  ++st().generation;
  return st().bits.data();
}
std::uint64_t framebuffer_generation() { return st().generation; }

// Unlike closegraph(), this turns graphics off without telling the host.
void reset_screen() { start_fresh(false); }

}  // namespace lifebench
