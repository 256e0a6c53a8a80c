#include "cells/engine/step.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace lifebench {

step_rule prepare_step_rule(const life_rule& rule) {
  auto in = [](std::uint16_t set, int count) -> std::uint8_t {
    return count >= 0 && count <= 8 && (set & (1u << count)) != 0 ? 0xff : 0x00;
  };
  step_rule m{};
  m.life = rule == kLifeRule;
  for (int n = 0; n < 5; ++n) {
    m.dead_even[n] = in(rule.birth, 2 * n);  // neighbours: the total
    m.dead_odd[n] = in(rule.birth, 2 * n + 1);
    m.live_even[n] = in(rule.survival, 2 * n - 1);  // neighbours: the total less the cell
    m.live_odd[n] = in(rule.survival, 2 * n);
  }
  return m;
}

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
unsigned inverse(unsigned byte) { return byte ^ 0xffu; }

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

// ---- the padded grid ----------------------------------------------------------
//
// A piece of `chunk` column groups is copied into the grid q: each group a
// column of `stride` bytes, index r + 1 holding row r, index 0 the last row
// and index rows + 1 the first, the rest zero; one column more on either
// side for the groups left and right of the piece. The world's shape, with
// constant members for the 136 x 60 world (one piece, all bounds known to
// the compiler) and run-time ones for any other.

struct system_shape {
  static constexpr int groups = kGroups, rows = kRows, stride = 64, chunk = kGroups;
};
static_assert(system_shape::stride >= system_shape::rows + 2);

struct any_shape {
  int groups, rows, stride, chunk;
};

// The bytes of a column: rows + 2 rounded up to 16.
int column_stride(int rows) { return (rows + 2 + 15) / 16 * 16; }

// The bytes the grid, the sums and the result of a piece take together, at
// most: the piece is as many groups as fit, and at least one.
constexpr int kPieceBytes = 96 * 1024;

// Group g's column of words into column `col` of the grid.
template <typename Shape>
void fill_column(const Shape& s, std::uint8_t* col, const std::int16_t* from) {
  for (int r = 0; r < s.rows; ++r) col[r + 1] = static_cast<std::uint8_t>(from[r]);
  col[0] = col[s.rows];
  col[s.rows + 1] = col[1];
  for (int r = s.rows + 2; r < s.stride; ++r) col[r] = 0;
}

// Scratch for one piece: the grid q ((chunk + 2) columns), the horizontal
// sums h0 and h1 (chunk columns and a spare byte at either end) and the
// result.
struct piece_buffers {
  std::uint8_t* q;
  std::uint8_t* h0;
  std::uint8_t* h1;
  std::uint8_t* out;
};

// The step of groups g0 .. g0 + k - 1, with `next(self, t)` giving the new
// byte of eight cells from their present byte and their totals.
template <typename Shape, typename Next>
inline void step_piece(const Shape& s, plane_ptr from, plane_ptr to, int g0, int k, const piece_buffers& b,
                       Next next) {
  const int stride = s.stride;
  std::uint8_t* __restrict q = b.q;
  // Column g of a plane at the shape's stride (constant for the system's
  // world).
  auto column = [&s](plane_ptr p, int g) { return static_cast<std::int16_t*>(p) + static_cast<std::ptrdiff_t>(g) * s.rows; };
  for (int j = 0; j < k; ++j) fill_column(s, q + (j + 1) * stride, column(from, g0 + j));
  if (k == s.groups) {  // the whole world: its edge columns are its own
    std::memcpy(q, q + k * stride, static_cast<std::size_t>(stride));
    std::memcpy(q + (k + 1) * stride, q + stride, static_cast<std::size_t>(stride));
  } else {
    fill_column(s, q, column(from, (g0 + s.groups - 1) % s.groups));
    fill_column(s, q + (k + 1) * stride, column(from, (g0 + k) % s.groups));
  }

  // Horizontal sums of three (left, self, right), 0..3, as two bit planes,
  // with one spare byte before and after for the vertical step.
  const int n = k * stride;
  std::uint8_t* __restrict h0 = b.h0;
  std::uint8_t* __restrict h1 = b.h1;
  h0[0] = h1[0] = h0[n + 1] = h1[n + 1] = 0;
  const std::uint8_t* __restrict mid = q + stride;
  for (int i = 0; i < n; ++i) {
    const unsigned x = mid[i];
    const unsigned left = ((x << 1) | (mid[i - stride] >> 7)) & 0xffu;   // cell c-1 at bit c
    const unsigned right = ((x >> 1) | (mid[i + stride] << 7)) & 0xffu;  // cell c+1 at bit c
    h0[i + 1] = static_cast<std::uint8_t>(left ^ x ^ right);
    h1[i + 1] = static_cast<std::uint8_t>((left & x) | (right & (left ^ x)));
  }

  // The total of each 3 x 3 square, self included, is s0 + 2 * n, where n
  // counts the four weight-2 bits: the three rows' h1 and the carry of their
  // h0 sum. Bytes of the padding rows come out meaningless and are not used.
  std::uint8_t* __restrict out = b.out;
  for (int i = 0; i < n; ++i) {
    const unsigned a0 = h0[i], b0 = h0[i + 1], c0 = h0[i + 2];
    const unsigned a1 = h1[i], b1 = h1[i + 1], c1 = h1[i + 2];
    const unsigned carry = (a0 & b0) | (c0 & (a0 ^ b0));
    const unsigned x = a1 ^ b1, y = a1 & b1;        // a1 + b1 = x + 2y
    const unsigned z = c1 ^ carry, w = c1 & carry;  // c1 + carry = z + 2w
    const totals t{a0 ^ b0 ^ c0, x, y, z, w};
    out[i] = static_cast<std::uint8_t>(next(static_cast<unsigned>(mid[i]), t) & 0xffu);
  }

  for (int j = 0; j < k; ++j) {
    const std::uint8_t* col = out + j * stride + 1;
    std::int16_t* dest = column(to, g0 + j);
    for (int r = 0; r < s.rows; ++r) dest[r] = col[r];
  }
}

// The 136 x 60 world in one piece, its scratch on the stack.
template <typename Next>
void step_system_world(plane_ptr from, plane_ptr to, Next next) {
  constexpr system_shape s;
  constexpr int n = s.chunk * s.stride;
  alignas(64) std::uint8_t q[(s.chunk + 2) * s.stride];
  alignas(64) std::uint8_t h0[n + 2], h1[n + 2];
  alignas(64) std::uint8_t out[n];
  step_piece(s, from, to, 0, s.chunk, piece_buffers{q, h0, h1, out}, next);
}

// Scratch of any other world, kept for the next step.
std::vector<std::uint8_t> scratch;

template <typename Next>
void step_any_world(plane_ptr from, plane_ptr to, const world_size& size, Next next) {
  any_shape s{size.columns / 8, size.rows, column_stride(size.rows), 1};
  s.chunk = std::clamp(kPieceBytes / (4 * s.stride), 1, s.groups);
  const std::size_t n = static_cast<std::size_t>(s.chunk) * static_cast<std::size_t>(s.stride);
  const std::size_t q_bytes = n + 2 * static_cast<std::size_t>(s.stride);
  if (scratch.size() < q_bytes + 3 * (n + 2)) scratch.resize(q_bytes + 3 * (n + 2));
  const piece_buffers b{scratch.data(), scratch.data() + q_bytes, scratch.data() + q_bytes + n + 2,
                        scratch.data() + q_bytes + 2 * (n + 2)};
  for (int g0 = 0; g0 < s.groups; g0 += s.chunk) step_piece(s, from, to, g0, std::min(s.chunk, s.groups - g0), b, next);
}

template <typename Next>
void step_with(plane_ptr from, plane_ptr to, const world_size& size, Next next) {
  if (size == kSystemWorld) {
    step_system_world(from, to, next);
  } else {
    step_any_world(from, to, size, next);
  }
}

void system_life(plane_ptr from, plane_ptr to, const world_size&, const step_rule&) {
  step_system_world(from, to, life_next{});
}
void system_masked(plane_ptr from, plane_ptr to, const world_size&, const step_rule& rule) {
  step_system_world(from, to, masked_next(rule));
}
void any_life(plane_ptr from, plane_ptr to, const world_size& size, const step_rule&) {
  step_any_world(from, to, size, life_next{});
}
void any_masked(plane_ptr from, plane_ptr to, const world_size& size, const step_rule& rule) {
  step_any_world(from, to, size, masked_next(rule));
}

}  // namespace

void step_world(plane_ptr from, plane_ptr to, const world_size& size, const step_rule& rule) {
  step_for(size, rule)(from, to, size, rule);
}

step_function step_for(const world_size& size, const step_rule& rule) {
  if (size == kSystemWorld) return rule.life ? system_life : system_masked;
  return rule.life ? any_life : any_masked;
}

}  // namespace lifebench
