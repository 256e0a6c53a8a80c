#include "cells/plane.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#include "cells/display.h"
#include "platform/random.h"
#include "platform/screen.h"

namespace lifebench {

plane data1 = {};
plane data2 = {};
plane_ptr old_ptr = data1;
plane_ptr new_ptr = data2;
plane_ptr temp_ptr = nullptr;

bool cell_at(plane_ptr p, int c, int r) {
  return (p[c / 8][r] & (1 << (c % 8))) != 0;
}

int population(plane_ptr p) {
  // The plane's words four at a time, their cells in the low bytes: each
  // byte's bits counted in parallel, the counts summed in 16-bit lanes
  // (at most 255 * 8), which the compiler keeps in vector registers.
  constexpr std::size_t kQuads = sizeof(plane) / sizeof(std::uint64_t);
  static_assert(kQuads * sizeof(std::uint64_t) == sizeof(plane));
  std::uint64_t quads[kQuads];
  std::memcpy(quads, p, sizeof quads);
  std::uint64_t lanes = 0;
  for (const std::uint64_t q : quads) {
    std::uint64_t x = q & 0x00ff00ff00ff00ffULL;
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    lanes += (x + (x >> 4)) & 0x000f000f000f000fULL;
  }
  return static_cast<int>((lanes & 0xffff) + ((lanes >> 16) & 0xffff) + ((lanes >> 32) & 0xffff) + (lanes >> 48));
}

void set_cell(int c, int r, bool v) {
  const int g = c / 8;
  const auto bit = static_cast<std::int16_t>(1 << (c % 8));
  if (((new_ptr[g][r] & bit) != 0) == v) return;
  new_ptr[g][r] ^= bit;
  if (((old_ptr[g][r] & bit) != 0) == v) old_ptr[g][r] ^= bit;
}

// ---- the generation step, cell by cell -------------------------------------

namespace {

// A row's window before its first cell: column 135 in bit 0, columns 0..7 in
// bits 1..8.
std::uint16_t first_window(plane_ptr p, int r) {
  return static_cast<std::uint16_t>((p[0][r] << 1) | ((p[kGroups - 1][r] >> 7) & 1));
}

}  // namespace

void neighbor(rulefn funct) {
  for (int r = 0; r < kRows; ++r) {
    const int row_before = r == 0 ? kRows - 1 : r - 1;
    const int row_after = r == kRows - 1 ? 0 : r + 1;
    std::uint16_t bits_before = first_window(old_ptr, row_before);
    std::uint16_t bits_here = first_window(old_ptr, r);
    std::uint16_t bits_after = first_window(old_ptr, row_after);
    int shiftsize = 9;
    int col_here = 0;
    int col_mod = 0;
    int bitpos = 1;
    std::int16_t newmod = old_ptr[0][r];
    for (;;) {
      const auto mask = static_cast<std::int16_t>(((bits_before & 7) << 6) |
                                                  ((bits_here & 7) << 3) | (bits_after & 7));
      if (funct(mask) != 0) newmod = static_cast<std::int16_t>(newmod ^ bitpos);
      bits_before >>= 1;
      bits_here >>= 1;
      bits_after >>= 1;
      --shiftsize;
      bitpos <<= 1;
      if (bitpos == 256) {
        new_ptr[col_mod][r] = newmod;
        bitpos = 1;
        if (++col_mod == kGroups) break;
        newmod = old_ptr[col_mod][r];
      }
      if (shiftsize == 3) {
        shiftsize = 11;
        if (++col_here == kGroups) col_here = 0;
        bits_before = static_cast<std::uint16_t>(bits_before | (old_ptr[col_here][row_before] << 3));
        bits_here = static_cast<std::uint16_t>(bits_here | (old_ptr[col_here][r] << 3));
        bits_after = static_cast<std::uint16_t>(bits_after | (old_ptr[col_here][row_after] << 3));
      }
    }
  }
}

std::int16_t change(std::int16_t dat) {
  const int ct = __builtin_popcount(static_cast<unsigned>(dat) & 0x1efu);
  if (dat & 0x10) return (ct < 2 || ct > 3) ? 1 : 0;
  return ct == 3 ? 1 : 0;
}

// ---- the world's rule --------------------------------------------------------

namespace {

life_rule the_rule = kLifeRule;

// The rule as the bit-parallel step applies it. A cell's 3 x 3 total, itself
// included, is s0 + 2n with n from 0 to 4; for each n, the four masks say
// whether a dead cell with an even (s0 = 0) or odd (s0 = 1) total, or a
// live one, is live next. Each mask is 0x00 or 0xff, so that it applies to
// the eight cells of a byte at once.
struct rule_masks {
  std::uint8_t dead_even[5], dead_odd[5], live_even[5], live_odd[5];
};

rule_masks masks_of(const life_rule& rule) {
  auto in = [](std::uint16_t set, int count) -> std::uint8_t {
    return count >= 0 && count <= 8 && (set & (1u << count)) != 0 ? 0xff : 0x00;
  };
  rule_masks m{};
  for (int n = 0; n < 5; ++n) {
    m.dead_even[n] = in(rule.birth, 2 * n);         // neighbours: the total
    m.dead_odd[n] = in(rule.birth, 2 * n + 1);
    m.live_even[n] = in(rule.survival, 2 * n - 1);  // neighbours: the total less the cell
    m.live_odd[n] = in(rule.survival, 2 * n);
  }
  return m;
}

rule_masks the_masks = masks_of(kLifeRule);

}  // namespace

void set_world_rule(const life_rule& rule) {
  the_rule = rule;
  the_masks = masks_of(rule);
}

const life_rule& world_rule() { return the_rule; }

// ---- the generation step, bit-parallel -------------------------------------
//
// The plane is copied into a padded grid: each column group gets a column of
// 64 bytes, the row above row 0 (row 59) and the row below row 59 (row 0) in
// place, and a group on either side (group 16 left of group 0, group 0 right
// of group 16). Every neighbour of a word is then at a fixed offset: the
// groups left and right at -64 and +64, the rows above and below at -1 and
// +1, and all steps are plain loops over contiguous bytes that the compiler
// turns into vector code. Each byte holds a word's eight cells; the
// neighbour counts are added with bit-sliced adders, and a rule's function
// of the counts gives the new state of every cell, which for Life is what
// neighbor(change) leaves: the current word with the changing cells flipped.

namespace {

constexpr int kStride = 64;                 // bytes a padded group column
constexpr int kPadded = kGroups * kStride;  // the 17 real groups

// The 3 x 3 totals of eight cells, self included, as the adders leave them:
// the total is s0 + 2(x + z) + 4(y + w), where x and z both set leave y and
// w clear.
struct totals {
  unsigned s0, x, y, z, w;
};

// The step from plane `from` into plane `to`, with `next(self, t)` giving
// the new byte of eight cells from their present byte and their totals.
template <typename Next>
void step_planes(plane_ptr from_plane, plane_ptr to_plane, Next next) {
  // q: groups -1..17, rows -1..60 at index (g + 1) * kStride + (r + 1).
  alignas(64) std::uint8_t q[(kGroups + 2) * kStride];
  for (int g = 0; g < kGroups; ++g) {
    std::uint8_t* col = q + (g + 1) * kStride;
    const std::int16_t* from = from_plane[g];
    for (int r = 0; r < kRows; ++r) col[r + 1] = static_cast<std::uint8_t>(from[r]);
    col[0] = col[kRows];
    col[kRows + 1] = col[1];
    col[kRows + 2] = col[kRows + 3] = 0;
  }
  std::memcpy(q, q + kGroups * kStride, sizeof(std::uint8_t) * kStride);
  std::memcpy(q + (kGroups + 1) * kStride, q + kStride, sizeof(std::uint8_t) * kStride);

  // Horizontal sums of three (left, self, right), 0..3, as two bit planes,
  // with one spare word before and after for the vertical step.
  alignas(64) std::uint8_t h0[kPadded + 2], h1[kPadded + 2];
  h0[0] = h1[0] = h0[kPadded + 1] = h1[kPadded + 1] = 0;
  const std::uint8_t* mid = q + kStride;
  for (int i = 0; i < kPadded; ++i) {
    const unsigned x = mid[i];
    const unsigned left = ((x << 1) | (mid[i - kStride] >> 7)) & 0xffu;  // cell c-1 at bit c
    const unsigned right = ((x >> 1) | (mid[i + kStride] << 7)) & 0xffu;  // cell c+1 at bit c
    h0[i + 1] = static_cast<std::uint8_t>(left ^ x ^ right);
    h1[i + 1] = static_cast<std::uint8_t>((left & x) | (right & (left ^ x)));
  }

  // The total of each 3 x 3 square, self included, is s0 + 2 * n, where n
  // counts the four weight-2 bits: the three rows' h1 and the carry of their
  // h0 sum. Words of the padding rows come out meaningless and are not used.
  alignas(64) std::uint8_t out[kPadded];
  for (int i = 0; i < kPadded; ++i) {
    const unsigned a0 = h0[i], b0 = h0[i + 1], c0 = h0[i + 2];
    const unsigned a1 = h1[i], b1 = h1[i + 1], c1 = h1[i + 2];
    const unsigned carry = (a0 & b0) | (c0 & (a0 ^ b0));
    const unsigned x = a1 ^ b1, y = a1 & b1;        // a1 + b1 = x + 2y
    const unsigned z = c1 ^ carry, w = c1 & carry;  // c1 + carry = z + 2w
    const totals t{a0 ^ b0 ^ c0, x, y, z, w};
    out[i] = static_cast<std::uint8_t>(next(static_cast<unsigned>(mid[i]), t) & 0xffu);
  }

  for (int g = 0; g < kGroups; ++g) {
    const std::uint8_t* col = out + g * kStride + 1;
    std::int16_t* to = to_plane[g];
    for (int r = 0; r < kRows; ++r) to[r] = col[r];
  }
}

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

  explicit masked_next(const rule_masks& m)
      : dead_even(m.dead_even), dead_odd(m.dead_odd), live_even(m.live_even), live_odd(m.live_odd) {}
  unsigned operator()(unsigned self, const totals& t) const {
    const n_bits n(t);
    const unsigned de = dead_even(n), lo = live_even(n);
    const unsigned dead = de ^ (t.s0 & (de ^ dead_odd(n)));
    const unsigned live = lo ^ (t.s0 & (lo ^ live_odd(n)));
    return dead ^ (self & (dead ^ live));
  }
};

}  // namespace

void step_plane(plane_ptr from, plane_ptr to) {
  if (the_rule == kLifeRule)
    step_planes(from, to, life_next{});
  else
    step_planes(from, to, masked_next(the_masks));
}

void generation() { step_plane(old_ptr, new_ptr); }

// ---- the per-cell walk, clearing and seeding ---------------------------------

void eachunit(unitfn funct) {
  for (int r = 0; r < kRows; ++r) {
    for (int g = 0; g < kGroups; ++g) {
      const std::int16_t bits_old = old_ptr[g][r];
      const std::int16_t bits_new = new_ptr[g][r];
      for (int bitpos = 1; bitpos <= 128; bitpos <<= 1) {
        funct(static_cast<std::int16_t>(bits_old & bitpos),
              static_cast<std::int16_t>(bits_new & bitpos));
      }
      old_ptr[g][r] = new_ptr[g][r];
    }
    updpointer();
  }
}

void cleardat() {
  offblk();
  blockon = 0;
  clearviewport();
  rim();
  std::memset(data1, 0, sizeof data1);
  std::memset(data2, 0, sizeof data2);
}

void randdata() {
  for (int g = 0; g < kGroups; ++g) {
    for (int r = 0; r < kRows; ++r) {
      const auto v = static_cast<std::int16_t>(lifebench::rand() & 0xff);
      old_ptr[g][r] = v;
      new_ptr[g][r] = static_cast<std::int16_t>(v ^ 0xff);
    }
  }
}

void reset_planes() {
  std::memset(data1, 0, sizeof data1);
  std::memset(data2, 0, sizeof data2);
  old_ptr = data1;
  new_ptr = data2;
  temp_ptr = nullptr;
  set_world_rule(kLifeRule);
}

}  // namespace lifebench
