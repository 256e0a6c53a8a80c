// The Life-like kernels' source, compiled once per instruction set: a file
// defines LIFEBENCH_ISA_NS (isa_plain, isa_avx2, isa_avx512), is compiled
// with that set's flags and includes this file once, which defines
// lifebench::LIFEBENCH_ISA_NS::table() (cells/engine/lifelike_kernel.h).
// Everything else here has internal linkage, so that no function built for
// a wider set is ever shared with a build for a narrower one; for the same
// reason it calls nothing of the standard library but memcpy.
//
// A piece of the world (the whole 136 x 60 world, or a tile of any other)
// is copied into a padded grid of bytes: each column group a column of
// `stride` bytes, index r + 1 holding the piece's row r, index 0 the row
// above it and index rows + 1 the row below (round the torus), the rest
// zero; one column more on either side for the groups left and right of the
// piece. Every neighbour of a byte is then at a fixed offset, and all steps
// are plain loops over contiguous bytes that the compiler turns into vector
// code as wide as the set allows.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cells/engine/lifelike_kernel.h"

#ifndef LIFEBENCH_ISA_NS
#error "LIFEBENCH_ISA_NS names the instruction set's namespace"
#endif

namespace lifebench::LIFEBENCH_ISA_NS {
namespace {

// The 3 x 3 totals of eight cells, self included, as the adders leave them:
// the total is s0 + 2(x + z) + 4(y + w), where x and z both set leave y and
// w clear.
struct totals {
  unsigned s0, x, y, z, w;
};

// The complement of a byte's eight cells. Written as an exclusive or, not
// with ~, so that the value stays a byte and the compiler keeps the loop in
// byte-wide vector operations.
inline unsigned inverse(unsigned byte) { return byte ^ 0xffu; }

// Life: live next at a total of 3, or a total of 4 around a live cell.
struct life_next {
  unsigned operator()(unsigned self, const totals& t) const {
    const unsigned odd = t.x ^ t.z;
    const unsigned one = odd & inverse(t.y | t.w);                     // n == 1
    const unsigned two = inverse(odd) & ((t.x & t.z) | (t.y ^ t.w));  // n == 2
    return (t.s0 & one) | (inverse(t.s0) & two & self);
  }
};

// The bits n0..n2 of n, 0 to 4 (n2 set only for 4).
struct n_bits {
  unsigned n0, n1, n2;
  explicit n_bits(const totals& t) : n0(t.x ^ t.z), n1((t.y ^ t.w) | (t.x & t.z)), n2(t.y & t.w) {}
};

// Any rule: each of the four cases (dead or live, even or odd total) looks
// its mask up by n, a choice among five constants made with the bits of n;
// then s0 and the cell's state choose among the four.
struct masked_next {
  struct lookup {
    std::uint8_t m0, m01, m2, m23, m04;  // masks for n = 0 and 2, and differences

    explicit lookup(const std::uint8_t (&m)[5])
        : m0(m[0]),
          m01(static_cast<std::uint8_t>(m[0] ^ m[1])),
          m2(m[2]),
          m23(static_cast<std::uint8_t>(m[2] ^ m[3])),
          m04(static_cast<std::uint8_t>(m[0] ^ m[4])) {}
    unsigned operator()(const n_bits& t) const {
      const unsigned low = m0 ^ (t.n0 & m01);   // n = 0 or 1
      const unsigned high = m2 ^ (t.n0 & m23);  // n = 2 or 3
      const unsigned pick = low ^ (t.n1 & (low ^ high));
      return pick ^ (t.n2 & m04);  // n = 4 has n0 and n1 clear: pick holds m0
    }
  };
  lookup dead_even, dead_odd, live_even, live_odd;

  explicit masked_next(const step_rule& m)
      : dead_even(m.dead_even), dead_odd(m.dead_odd), live_even(m.live_even), live_odd(m.live_odd) {}
  unsigned operator()(unsigned self, const totals& t) const {
    const n_bits n(t);
    const unsigned de = dead_even(n), lo = live_even(n);
    const unsigned dead = de ^ (t.s0 & (de ^ dead_odd(n)));
    const unsigned live = lo ^ (t.s0 & (lo ^ live_odd(n)));
    return dead ^ (self & (dead ^ live));
  }
};

// The grid's n bytes from column 1 on (mid) stepped into out: out[i] the
// next byte of mid[i]. h0 and h1 hold n + 2 bytes. Bytes of the padding
// rows come out meaningless and are not used.
template <typename Next>
inline void step_grid(const std::uint8_t* __restrict mid, int stride, int n, std::uint8_t* __restrict h0,
                      std::uint8_t* __restrict h1, std::uint8_t* __restrict out, Next next) {
  // Horizontal sums of three (left, self, right), 0..3, as two bit planes,
  // with one spare byte before and after for the vertical step.
  h0[0] = h1[0] = h0[n + 1] = h1[n + 1] = 0;
  for (int i = 0; i < n; ++i) {
    const unsigned x = mid[i];
    const unsigned left = ((x << 1) | (mid[i - stride] >> 7)) & 0xffu;   // cell c-1 at bit c
    const unsigned right = ((x >> 1) | (mid[i + stride] << 7)) & 0xffu;  // cell c+1 at bit c
    h0[i + 1] = static_cast<std::uint8_t>(left ^ x ^ right);
    h1[i + 1] = static_cast<std::uint8_t>((left & x) | (right & (left ^ x)));
  }
  // The total of each 3 x 3 square, self included, is s0 + 2 * n, where n
  // counts the four weight-2 bits: the three rows' h1 and the carry of their
  // h0 sum.
  for (int i = 0; i < n; ++i) {
    const unsigned a0 = h0[i], b0 = h0[i + 1], c0 = h0[i + 2];
    const unsigned a1 = h1[i], b1 = h1[i + 1], c1 = h1[i + 2];
    const unsigned carry = (a0 & b0) | (c0 & (a0 ^ b0));
    const unsigned x = a1 ^ b1, y = a1 & b1;        // a1 + b1 = x + 2y
    const unsigned z = c1 ^ carry, w = c1 & carry;  // c1 + carry = z + 2w
    const totals t{a0 ^ b0 ^ c0, x, y, z, w};
    out[i] = static_cast<std::uint8_t>(next(static_cast<unsigned>(mid[i]), t) & 0xffu);
  }
}

// ---- the 136 x 60 world in one piece -------------------------------------------

constexpr int kSystemStride = 64;
static_assert(kSystemStride >= kRows + 2);

// Group g's column of words into a grid column, wrapped top and bottom.
inline void fill_system_column(std::uint8_t* col, const std::int16_t* from) {
  for (int r = 0; r < kRows; ++r) col[r + 1] = static_cast<std::uint8_t>(from[r]);
  col[0] = col[kRows];
  col[kRows + 1] = col[1];
  for (int r = kRows + 2; r < kSystemStride; ++r) col[r] = 0;
}

template <typename Next>
void step_system_world(plane_ptr from, plane_ptr to, Next next) {
  constexpr int s = kSystemStride, n = kGroups * s;
  alignas(64) std::uint8_t q[(kGroups + 2) * s];
  alignas(64) std::uint8_t h0[n + 2], h1[n + 2];
  alignas(64) std::uint8_t out[n];
  const std::int16_t* words = from;
  for (int g = 0; g < kGroups; ++g) fill_system_column(q + (g + 1) * s, words + g * kRows);
  std::memcpy(q, q + kGroups * s, s);  // the edge columns are the world's own
  std::memcpy(q + (kGroups + 1) * s, q + s, s);
  step_grid(q + s, s, n, h0, h1, out, next);
  std::int16_t* dest = to;
  for (int g = 0; g < kGroups; ++g)
    for (int r = 0; r < kRows; ++r) dest[g * kRows + r] = out[g * s + r + 1];
}

void system_life(plane_ptr from, plane_ptr to, const world_size&, const step_rule&) {
  step_system_world(from, to, life_next{});
}
void system_masked(plane_ptr from, plane_ptr to, const world_size&, const step_rule& rule) {
  step_system_world(from, to, masked_next(rule));
}

// ---- a tile of any world -----------------------------------------------------------

constexpr int kTileStride = (kTileRows + 2 + 15) / 16 * 16;  // bytes of a grid column
constexpr int kTileGrid = (kTileGroups + 2) * kTileStride;
constexpr int kTileBytes = kTileGroups * kTileStride;

// Rows r0 - 1 .. r0 + h of the column of words `words` (a group's, `rows`
// long) into a grid column of `stride` bytes, wrapped round the torus.
inline void fill_tile_column(std::uint8_t* col, const std::int16_t* words, int rows, int r0, int h, int stride) {
  col[0] = static_cast<std::uint8_t>(words[r0 == 0 ? rows - 1 : r0 - 1]);
  const std::int16_t* w = words + r0;
  for (int r = 0; r < h; ++r) col[r + 1] = static_cast<std::uint8_t>(w[r]);
  col[h + 1] = static_cast<std::uint8_t>(words[r0 + h == rows ? 0 : r0 + h]);
  for (int r = h + 2; r < stride; ++r) col[r] = 0;
}

// The tile's k groups of h rows, from a grid of `stride`-byte columns.
template <typename Next>
[[gnu::always_inline]] inline bool step_tile_sized(const step_job& job, const tile_rect& t, int k, int h, int stride, Next next) {
  alignas(64) std::uint8_t q[kTileGrid];
  alignas(64) std::uint8_t h0[kTileBytes + 2], h1[kTileBytes + 2];
  alignas(64) std::uint8_t out[kTileBytes];
  const int rows = job.size.rows, groups = job.size.columns / 8;
  const std::int16_t* from = job.from;
  for (int j = 0; j <= k + 1; ++j) {
    int g = t.g0 - 1 + j;
    if (g < 0) g += groups;
    if (g >= groups) g -= groups;
    fill_tile_column(q + j * stride, from + static_cast<std::ptrdiff_t>(g) * rows, rows, t.r0, h, stride);
  }
  step_grid(q + stride, stride, k * stride, h0, h1, out, next);
  std::int16_t* to = job.to;
  unsigned differs = 0;
  for (int j = 0; j < k; ++j) {
    const std::uint8_t* col = out + j * stride + 1;
    std::int16_t* dest = to + static_cast<std::ptrdiff_t>(t.g0 + j) * rows + t.r0;
    for (int r = 0; r < h; ++r) {
      const auto v = static_cast<std::uint16_t>(col[r]);
      differs |= v ^ static_cast<std::uint16_t>(dest[r]);
      dest[r] = static_cast<std::int16_t>(v);
    }
  }
  return differs != 0;
}

// A whole tile with its sizes known to the compiler, else the sizes it has.
template <typename Next>
inline bool step_tile(const step_job& job, const tile_rect& t, Next next) {
  const int k = t.g1 - t.g0, h = t.r1 - t.r0;
  if (k == kTileGroups && h == kTileRows) return step_tile_sized(job, t, kTileGroups, kTileRows, kTileStride, next);
  return step_tile_sized(job, t, k, h, (h + 2 + 15) / 16 * 16, next);
}

bool tile_life(const step_job& job, const tile_rect& t) { return step_tile(job, t, life_next{}); }
bool tile_masked(const step_job& job, const tile_rect& t) {
  return step_tile(job, t, masked_next(*static_cast<const step_rule*>(job.rule)));
}

}  // namespace

const lifelike_kernels& table() {
  static const lifelike_kernels kernels{system_life, system_masked, tile_life, tile_masked};
  return kernels;
}

}  // namespace lifebench::LIFEBENCH_ISA_NS
