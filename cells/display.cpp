#include "cells/display.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "cells/changed_words.h"
#include "cells/plane.h"
#include "platform/screen.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lifebench {

std::int16_t curX = 0, curY = 0;
std::int16_t oldX = 0, oldY = 0;
std::int16_t blockon = 0, blockX = 0, blockY = 0;
std::int16_t mod = 0;

namespace {

std::int16_t period = 0;  // blink counter, 0..63
int dump_col = 11;        // pixel position of the cell last visited by dump
int dump_row = 35;

// The blink counter advanced by `updates` cursor updates; answers whether
// the cursor is lit at the new count: the first 32 of every 64.
bool blink(int updates) {
  period = static_cast<std::int16_t>((period + updates) & 63);
  return (period & 0x20) == 0;
}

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

// ---- cells drawn straight into the framebuffer, a word of cells at a time --
//
// The eight cells of word [g][r] cover the 40 pixels from x = 16 + 40g, which
// is a byte boundary: bytes 2 + 5g to 6 + 5g of each of the four pixel rows
// of cell row r. A cell's outline is its four pixels on the top and bottom
// rows, and its first and last pixel on the two rows between.

static_assert(kCellLeft % 8 == 0, "a word of cells starts on a byte");
constexpr int kWordBytes = kCellPitch;  // 8 cells of 5 pixels
constexpr int kFirstByte = kCellLeft / 8;

// Eight bytes of a pixel row as a 64-bit value in memory order, so that a
// value loaded from the framebuffer and one from the tables line up. (Byte
// by byte rather than std::bit_cast, which the web build's library lacks.)
using row_bytes = std::array<std::uint8_t, 8>;
static_assert(std::endian::native == std::endian::little, "memory order is little-endian");

constexpr std::uint64_t memory_order_value(const row_bytes& bytes) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) v |= std::uint64_t{bytes[i]} << (8 * i);
  return v;
}

constexpr row_bytes memory_order_bytes(std::uint64_t v) {
  row_bytes bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
  return bytes;
}

// The pixels of the cells set in `cells` within a word's 40 pixels: all four
// pixels of each cell's slot (edge), or its first and last (side).
constexpr std::uint64_t word_pattern(unsigned cells, bool edge) {
  row_bytes bytes{};
  for (int b = 0; b < 8; ++b) {
    if (!(cells & (1u << b))) continue;
    for (int k = 0; k < 4; ++k) {
      if (!edge && k != 0 && k != 3) continue;
      const int x = kCellPitch * b + k;
      bytes[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
    }
  }
  return memory_order_value(bytes);
}

// A word's pixels on two of its pixel rows: the top row and the one below
// it (first, second), or the bottom row and the one above it, which take
// the same.
struct alignas(16) row_pair {
  std::uint64_t first, second;
};

struct word_tables {
  std::uint64_t edge[256];
  std::uint64_t side_mask;  // the side pixels of all eight cells
  // By the changed cells: the pixels their drawing leaves as they are.
  row_pair keep[256];
  // By the lit cells: their pixels.
  row_pair lit[256];
};

constexpr word_tables make_tables() {
  word_tables t{};
  t.side_mask = word_pattern(0xff, false);
  for (unsigned v = 0; v < 256; ++v) {
    t.edge[v] = word_pattern(v, true);
    t.keep[v] = {~t.edge[v], ~(t.edge[v] & t.side_mask)};
    t.lit[v] = {t.edge[v], t.edge[v] & t.side_mask};
  }
  return t;
}

constexpr word_tables kTables = make_tables();

// A cell row's first pixel row to the next cell row's.
constexpr std::size_t kRowBytes = std::size_t{kCellPitch} * kScreenStride;

#if defined(__SSE2__)

// Eight bytes at `a` and eight at `b` as one vector, and back. The rows'
// bytes have no alignment (a word starts at byte 2 + 5g of a row), so they
// are reached only through memcpy and the unaligned 64-bit store: the
// half-vector intrinsics typed `double*` (_mm_loadh_pd, _mm_storeh_pd) are
// plain double accesses under GCC's headers, undefined at such an address.
// GCC still makes a movq and a movhps of each load, a movq and a movhpd of
// each store.
inline __m128i load_pair(const std::uint8_t* a, const std::uint8_t* b) {
  std::int64_t low, high;
  std::memcpy(&low, a, sizeof low);
  std::memcpy(&high, b, sizeof high);
  return _mm_set_epi64x(high, low);
}

inline void store_pair(std::uint8_t* a, std::uint8_t* b, __m128i v) {
  _mm_storeu_si64(a, v);
  const __m128d halves = _mm_castsi128_pd(v);
  const double high = _mm_cvtsd_f64(_mm_unpackhi_pd(halves, halves));
  std::memcpy(b, &high, sizeof high);
}

// Draws the cells of a word set in `changed` (bits 0..7) as they are in
// `now`; `p` is the word's first byte on the cell row's top pixel row. The
// top and the second pixel row go in one vector, the bottom and the third
// in another, both under the same masks.
inline void draw_word(std::uint8_t* p, unsigned changed, unsigned now) {
  const __m128i keep = _mm_load_si128(reinterpret_cast<const __m128i*>(&kTables.keep[changed]));
  const __m128i value = _mm_andnot_si128(keep, _mm_load_si128(reinterpret_cast<const __m128i*>(&kTables.lit[now])));
  std::uint8_t* const second = p + kScreenStride;
  std::uint8_t* const third = p + 2 * kScreenStride;
  std::uint8_t* const bottom = p + 3 * kScreenStride;
  const __m128i upper = load_pair(p, second), lower = load_pair(bottom, third);
  store_pair(p, second, _mm_or_si128(_mm_and_si128(upper, keep), value));
  store_pair(bottom, third, _mm_or_si128(_mm_and_si128(lower, keep), value));
}

#else

// Pixel row `p` (eight bytes from a word's first) with the pixels outside
// `keep` set as in `value`.
inline void put_row(std::uint8_t* p, std::uint64_t keep, std::uint64_t value) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  v = (v & keep) | value;
  std::memcpy(p, &v, sizeof v);
}

// Draws the cells of a word set in `changed` (bits 0..7) as they are in
// `now`; `p` is the word's first byte on the cell row's top pixel row.
inline void draw_word(std::uint8_t* p, unsigned changed, unsigned now) {
  const row_pair& keep = kTables.keep[changed];
  const row_pair& lit = kTables.lit[now];
  const std::uint64_t first = lit.first & ~keep.first, second = lit.second & ~keep.second;
  put_row(p, keep.first, first);
  put_row(p + kScreenStride, keep.second, second);
  put_row(p + 2 * kScreenStride, keep.second, second);
  put_row(p + 3 * kScreenStride, keep.first, first);
}

#endif

// Draws the words of column group `was`/`now` whose bits are set in
// `rows`; `column` is the group's first byte on the top pixel row of cell
// row 0.
inline void draw_words(std::uint8_t* column, const std::int16_t* was, const std::int16_t* now, std::uint64_t rows) {
  // The cells of word r are byte 2r (little-endian words).
  const auto* const was_cells = reinterpret_cast<const std::uint8_t*>(was);
  const auto* const now_cells = reinterpret_cast<const std::uint8_t*>(now);
  for (; rows != 0; rows &= rows - 1) {
    const unsigned r = static_cast<unsigned>(std::countr_zero(rows));
    const unsigned n = now_cells[2 * r];
    draw_word(column + kRowBytes * r, was_cells[2 * r] ^ n, n);
  }
}

// ---- a whole row of cells at once -------------------------------------------
//
// Where most words of a row changed, the row is drawn whole: the 17 words'
// patterns laid side by side into one mask and one value per pixel row, and
// each pixel row updated in one pass over its bytes 2..89 (the 85 bytes of
// the cells and the three after them, which the masks leave alone).

constexpr int kRowSpan = kScreenStride - kFirstByte;
static_assert(kRowSpan >= kWordBytes * kGroups && kRowSpan % 8 == 0);

// The side pixels of every cell of a row.
constexpr std::array<std::uint8_t, kRowSpan> side_row() {
  std::array<std::uint8_t, kRowSpan> row{};
  const row_bytes word = memory_order_bytes(kTables.side_mask);
  for (int g = 0; g < kGroups; ++g)
    for (int k = 0; k < kWordBytes; ++k)
      row[static_cast<std::size_t>(kWordBytes * g + k)] = word[static_cast<std::size_t>(k)];
  return row;
}

constexpr std::array<std::uint8_t, kRowSpan> kSideRow = side_row();

// The pixels a whole row of cells changes on its top and bottom pixel rows
// (mask), and those of its live cells (lit); the two rows between take
// these and the side pixels. Eight spare bytes take the last word's
// eight-byte store.
struct row_change {
  std::uint8_t mask[kRowSpan + 8], lit[kRowSpan + 8];
};

// The cells (low byte) of word r of a column group, read as a byte.
inline std::size_t cells_at(const std::int16_t* column, std::size_t r) {
  return reinterpret_cast<const std::uint8_t*>(column)[2 * r];
}

// The changes of row r of the planes.
void find_row(row_change& c, plane_ptr was, plane_ptr now, std::size_t r) {
  for (int g = 0; g < kGroups; ++g) {
    const std::size_t n = cells_at(now[g], r);
    // In increasing order, so that each store's three bytes beyond its word
    // (zero) are overwritten by the next word's.
    std::memcpy(c.mask + kWordBytes * g, &kTables.edge[cells_at(was[g], r) ^ n], 8);
    std::memcpy(c.lit + kWordBytes * g, &kTables.edge[n], 8);
  }
}

// Draws a row's changes; `p` is the row's first byte of cells on its top
// pixel row. The changes are found for all such rows before any is drawn,
// so that the wide loads here do not wait for the narrow stores that wrote
// them.
void draw_row(std::uint8_t* p, const row_change& c) {
  std::uint8_t* const top = p;
  std::uint8_t* const upper = p + kScreenStride;
  std::uint8_t* const lower = p + 2 * kScreenStride;
  std::uint8_t* const bottom = p + 3 * kScreenStride;
  for (int i = 0; i < kRowSpan; ++i) {
    const std::uint8_t mask = c.mask[i], value = c.lit[i] & mask;
    const std::uint8_t side = kSideRow[static_cast<std::size_t>(i)];
    const auto side_mask = static_cast<std::uint8_t>(mask & side), side_value = static_cast<std::uint8_t>(value & side);
    top[i] = static_cast<std::uint8_t>((top[i] & ~mask) | value);
    upper[i] = static_cast<std::uint8_t>((upper[i] & ~side_mask) | side_value);
    lower[i] = static_cast<std::uint8_t>((lower[i] & ~side_mask) | side_value);
    bottom[i] = static_cast<std::uint8_t>((bottom[i] & ~mask) | value);
  }
}

// Rows with at least kWholeRow changed words are drawn whole; below that
// the words one by one cost less (bench/step_instructions.sh). The rows of
// the 17 columns' masks of changed rows counted at once, as a 5-bit counter
// held in five bit planes; bit r of the answer set where row r counts
// kWholeRow or more.
constexpr int kWholeRow = 10;
static_assert(kWholeRow > 0 && kWholeRow < 32);
std::uint64_t whole_rows(const std::uint64_t (&columns)[kGroups]) {
  std::uint64_t c[5] = {};
  for (const std::uint64_t column : columns) {
    std::uint64_t carry = column;
    for (std::uint64_t& plane_bit : c) {
      const std::uint64_t next = plane_bit & carry;
      plane_bit ^= carry;
      carry = next;
    }
  }
  std::uint64_t above = 0, equal = ~std::uint64_t{0};
  for (int i = 4; i >= 0; --i) {
    if (kWholeRow >> i & 1) {
      equal &= c[i];
    } else {
      above |= equal & c[i];
      equal &= ~c[i];
    }
  }
  return above | equal;
}

// The cursor's four pixels at cell (c, r) of the world, for drawing straight
// into the framebuffer: two rows of two pixels, which may straddle a byte.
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

bool inside_world(int c, int r) { return c >= 0 && c < kColumns && r >= 0 && r < kRows; }

// The cursor's service of a display: updpointer() 60 times, once for each
// row as the walk does it. Only the first may move the cursor (and the
// block outline); after it the cursor stands still, so the other 59 advance
// the blink counter and each draws the cursor's four pixels over the one
// before, and only the last drawing is left. Nothing else of the display
// touches those pixels: a cell's pixels are its square's outline, the
// cursor's its interior, the outline's the gap lines.
void serve_cursor() {
  updpointer();
  if (!inside_world(oldX, oldY)) {  // off the world: clipped, served as it is
    for (int i = 1; i < kRows; ++i) updpointer();
    return;
  }
  cursor_at(framebuffer_to_draw(), oldX, oldY).put(blink(kRows - 1));
}

}  // namespace

void display() {
  // Which rows of each column group changed; the rows where many words did
  // are drawn whole, the other changed words one by one.
  const plane_ptr was = old_ptr, now = new_ptr;
  std::uint64_t columns[kGroups];
  const std::uint64_t rows_changed = changed_columns(was, now, columns);
  if (rows_changed != 0) {
    std::uint8_t* const fb = framebuffer_to_draw() + kCellTop * kScreenStride + kFirstByte;
    const std::uint64_t rows_whole = whole_rows(columns);
    if (rows_whole != 0) {
      row_change whole[kRows];
      for (std::uint64_t m = rows_whole; m != 0; m &= m - 1) {
        const auto r = static_cast<std::size_t>(std::countr_zero(m));
        find_row(whole[r], was, now, r);
      }
      for (std::uint64_t m = rows_whole; m != 0; m &= m - 1) {
        const auto r = static_cast<std::size_t>(std::countr_zero(m));
        draw_row(fb + kRowBytes * r, whole[r]);
      }
    }
    for (int g = 0; g < kGroups; ++g) draw_words(fb + kWordBytes * g, was[g], now[g], columns[g] & ~rows_whole);
    std::memcpy(was, now, sizeof(plane));
  }
  serve_cursor();
  // Where a walk with dump would have left its position.
  dump_col = kCellLeft + kCellPitch * (kColumns - 1);
  dump_row = kCellTop + kCellPitch * (kRows - 1);
}

void putptr(int col) {
  if (inside_world(oldX, oldY)) {
    cursor_at(framebuffer_to_draw(), oldX, oldY).put(col != 0);
    return;
  }
  // Off the world (only where a caller set oldX, oldY itself): clipped.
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
    if (blink(1)) {
      onptr();
    } else {
      offptr();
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
