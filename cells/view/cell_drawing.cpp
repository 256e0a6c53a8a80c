#include "cells/view/cell_drawing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "cells/view/changed_words.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "platform/screen.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lifebench {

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
// `rows`; `column` is the group's first byte on the top pixel row of the
// cell row that word 0 is drawn in.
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

// How the drawing reads the planes and the view: the system's world whole,
// with constant bounds and strides, or any view of any world.
struct system_layout {
  static constexpr int groups = kGroups, rows = kRows;  // the world's
  static constexpr int view_groups = kGroups, view_rows = kRows, first_group = 0, first_row = 0;
  const std::int16_t (*was)[kRows];
  const std::int16_t (*now)[kRows];
  system_layout(plane_ptr a, plane_ptr b)
      : was(reinterpret_cast<const std::int16_t (*)[kRows]>(static_cast<const std::int16_t*>(a))),
        now(reinterpret_cast<const std::int16_t (*)[kRows]>(static_cast<const std::int16_t*>(b))) {}
  const std::int16_t* was_column(int g) const { return was[g]; }
  const std::int16_t* now_column(int g) const { return now[g]; }
  static std::size_t world_row(int w) { return static_cast<std::size_t>(w); }
};

struct view_layout {
  int groups, rows, view_groups, view_rows, first_group, first_row;
  plane_ptr was, now;
  view_layout(plane_ptr a, plane_ptr b, const view_state& v)
      : groups(world_groups()),
        rows(world_rows()),
        view_groups(v.columns / 8),
        view_rows(v.rows),
        first_group(v.x / 8),
        first_row(v.y),
        was(a),
        now(b) {}
  const std::int16_t* was_column(int g) const { return was[g]; }
  const std::int16_t* now_column(int g) const { return now[g]; }
  // The world row of view row w, round the torus: no division.
  std::size_t world_row(int w) const {
    const int r = first_row + w;
    return static_cast<std::size_t>(r < rows ? r : r - rows);
  }
};

// The world group of view column group k.
template <typename Layout>
int group_of(const Layout& l, int k) {
  const int g = l.first_group + k;
  return g < l.groups ? g : g - l.groups;
}

// The changes of world row r of the planes, in the view's column groups.
template <typename Layout>
void find_row(row_change& c, const Layout& l, std::size_t r) {
  for (int k = 0; k < l.view_groups; ++k) {
    const int g = group_of(l, k);
    const std::size_t n = cells_at(l.now_column(g), r);
    // In increasing order, so that each store's three bytes beyond its word
    // (zero) are overwritten by the next word's.
    std::memcpy(c.mask + kWordBytes * k, &kTables.edge[cells_at(l.was_column(g), r) ^ n], 8);
    std::memcpy(c.lit + kWordBytes * k, &kTables.edge[n], 8);
  }
  // A view narrower than the screen's changes nothing beyond its words.
  const std::size_t used = static_cast<std::size_t>(kWordBytes * l.view_groups + 3);
  if (used < sizeof c.mask) {
    std::memset(c.mask + used, 0, sizeof c.mask - used);
    std::memset(c.lit + used, 0, sizeof c.lit - used);
  }
}

// Draws a row's changes; `p` is the row's first byte of cells on its top
// pixel row. The changes are found for all such rows before any is drawn,
// so that the wide loads here do not wait for the narrow stores that wrote
// them.
[[gnu::always_inline]] inline void draw_row(std::uint8_t* p, const row_change& c) {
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
template <int Most>
std::uint64_t whole_rows(const std::uint64_t (&columns)[Most], int groups) {
  std::uint64_t c[5] = {};
  for (int k = 0; k < groups; ++k) {
    std::uint64_t carry = columns[k];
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

}  // namespace

namespace {

template <typename Layout>
void draw_changes(const Layout& l, std::uint64_t (&columns)[kGroups]) {
  std::uint8_t* const fb = framebuffer_to_draw() + kCellTop * kScreenStride + kFirstByte;
  const std::uint64_t rows_whole = whole_rows(columns, l.view_groups);
  if (rows_whole != 0) {
    row_change whole[kRows];
    for (std::uint64_t m = rows_whole; m != 0; m &= m - 1) {
      const int r = std::countr_zero(m);
      find_row(whole[r], l, l.world_row(r));
    }
    for (std::uint64_t m = rows_whole; m != 0; m &= m - 1) {
      const auto r = static_cast<std::size_t>(std::countr_zero(m));
      draw_row(fb + kRowBytes * r, whole[r]);
    }
  }
  // The view's rows: world rows first_row.. to the world's last, then from
  // row 0.
  const int upper = std::min(l.view_rows, l.rows - l.first_row);
  const std::uint64_t upper_rows = upper >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << upper) - 1;
  for (int k = 0; k < l.view_groups; ++k) {
    const int g = group_of(l, k);
    const std::uint64_t rows = columns[k] & ~rows_whole;
    std::uint8_t* const column = fb + kWordBytes * k;
    draw_words(column, l.was_column(g) + l.first_row, l.now_column(g) + l.first_row, rows & upper_rows);
    if (upper < l.view_rows)
      draw_words(column + kRowBytes * static_cast<std::size_t>(upper), l.was_column(g), l.now_column(g), rows >> upper);
  }
}

}  // namespace

void draw_view_changes(plane_ptr was, plane_ptr now, const view_state& v, std::uint64_t (&columns)[kGroups]) {
  // The rows where many words changed are drawn whole, the other changed
  // words one by one.
  if (system_world()) {
    draw_changes(system_layout(was, now), columns);
  } else {
    draw_changes(view_layout(was, now, v), columns);
  }
}

}  // namespace lifebench
