#include "cells/engine/shaped_step.h"

#include <algorithm>
#include <map>
#include <utility>

namespace lifebench {

namespace {

using value = std::uint16_t;

// Builds the program, sharing every AND of literals already made.
struct builder {
  shaped_program& p;
  std::map<std::pair<value, value>, value> made;  // (a, b) of an AND -> its value

  value emit(shaped_program::op kind, value a, value b) {
    for (value x : {a, b})
      if (x < kInputValues) p.inputs_used |= 1u << x;
    if (kind == shaped_program::op::and_) {
      const auto key = std::make_pair(std::min(a, b), std::max(a, b));
      if (auto it = made.find(key); it != made.end()) return it->second;
      made[key] = p.values;
    }
    p.program.push_back({kind, a, b, p.values});
    return p.values++;
  }

  // The AND of literals [first, last), split in halves so that pairs and
  // quadruples of neighbours are shared among the shapes.
  value product(const value* first, const value* last) {
    if (last - first == 1) return *first;
    const value* half = first + (last - first) / 2;
    return emit(shaped_program::op::and_, product(first, half), product(half, last));
  }

  // The literals of mask m that, with the count n, tell it from every other
  // mask of that count: its live neighbours, or for n > 4 its dead ones'
  // complements.
  value shape(std::uint8_t m, int n) {
    value literals[8];
    int k = 0;
    for (int b = 0; b < 8; ++b) {
      const bool in = ((m >> b) & 1u) != 0;
      if (n <= 4 && in) literals[k++] = static_cast<value>(kNeighbourValue + b);
      if (n > 4 && !in) literals[k++] = static_cast<value>(kNotNeighbourValue + b);
    }
    return product(literals, literals + k);
  }

  // The value of the shapes `table` takes among the counts it takes in part,
  // or -1 when there are none.
  int shapes(const std::array<std::uint64_t, 4>& table, std::uint16_t whole) {
    int result = -1;
    auto join = [&](value v) { result = result < 0 ? v : emit(shaped_program::op::or_, static_cast<value>(result), v); };
    for (int n = 0; n <= 8; ++n) {
      if ((whole >> n) & 1u) continue;
      std::vector<std::uint8_t> in, out;
      for (int m = 0; m < 256; ++m) {
        if (__builtin_popcount(static_cast<unsigned>(m)) != n) continue;
        ((table[static_cast<std::size_t>(m / 64)] >> (m % 64)) & 1u ? in : out).push_back(static_cast<std::uint8_t>(m));
      }
      if (in.empty()) continue;
      p.counts_used = static_cast<std::uint16_t>(p.counts_used | (1u << n));
      // The shorter of the two lists: the shapes taken, or "count n and
      // none of the shapes left out".
      const value count = static_cast<value>(kCountValue + n);
      if (n == 0 || n == 8) {  // one shape only
        join(count);
        continue;
      }
      const bool complement = out.size() < in.size();
      int any = -1;
      for (std::uint8_t m : complement ? out : in) {
        const value v = shape(m, n);
        any = any < 0 ? v : emit(shaped_program::op::or_, static_cast<value>(any), v);
      }
      if (complement) {
        join(emit(shaped_program::op::and_not, count, static_cast<value>(any)));
      } else {
        join(emit(shaped_program::op::and_, count, static_cast<value>(any)));
      }
    }
    return result;
  }
};

std::uint8_t mask_of(std::uint16_t set, int n) { return ((set >> n) & 1u) != 0 ? 0xff : 0x00; }

// ---- the step ------------------------------------------------------------------

constexpr int kBlock = 256;

struct scratch_space {
  std::vector<std::uint8_t> grid, west, east, out, values;
};
scratch_space scratch;

inline unsigned mux(unsigned s, unsigned a, unsigned b) { return a ^ (s & (a ^ b)); }  // s ? b : a

// The count bits b0..b3 of the neighbours the hood sees.
template <neighbourhood Hood>
inline void count_bits(const unsigned (&nb)[8], unsigned& b0, unsigned& b1, unsigned& b2, unsigned& b3) {
  auto full = [](unsigned x, unsigned y, unsigned z, unsigned& sum, unsigned& carry) {
    const unsigned xy = x ^ y;
    sum = xy ^ z;
    carry = (x & y) | (z & xy);
  };
  if constexpr (Hood == neighbourhood::von_neumann) {
    // N, W, E, S: two half adders and their carries.
    const unsigned s1 = nb[1] ^ nb[3], c1 = nb[1] & nb[3];
    const unsigned s2 = nb[4] ^ nb[6], c2 = nb[4] & nb[6];
    b0 = s1 ^ s2;
    const unsigned c3 = s1 & s2;
    b1 = c1 ^ c2 ^ c3;
    b2 = (c1 & c2) | (c3 & (c1 ^ c2));
    b3 = 0;
  } else if constexpr (Hood == neighbourhood::hexagonal) {
    // NW, N, W, E, S, SE.
    unsigned s1, c1, s2, c2;
    full(nb[0], nb[1], nb[3], s1, c1);
    full(nb[4], nb[6], nb[7], s2, c2);
    b0 = s1 ^ s2;
    full(c1, c2, s1 & s2, b1, b2);
    b3 = 0;
  } else {
    unsigned s1, c1, s2, c2, c4, t, d1;
    full(nb[0], nb[1], nb[2], s1, c1);
    full(nb[3], nb[4], nb[5], s2, c2);
    const unsigned s3 = nb[6] ^ nb[7], c3 = nb[6] & nb[7];
    full(s1, s2, s3, b0, c4);
    full(c1, c2, c3, t, d1);
    b1 = t ^ c4;
    const unsigned d2 = t & c4;
    b2 = d1 ^ d2;
    b3 = d1 & d2;
  }
}

// One side's lookup (dead or live) by the count bits, its entries 0x00 or
// 0xff: t the entries, d the differences the muxes by b0 (and b3) need.
struct side_lookup {
  unsigned t0, t2, t4, t6, d01, d23, d45, d67, d04, d08;
  explicit side_lookup(const std::uint8_t* t)
      : t0(t[0]), t2(t[2]), t4(t[4]), t6(t[6]), d01(t[0] ^ t[1]), d23(t[2] ^ t[3]), d45(t[4] ^ t[5]),
        d67(t[6] ^ t[7]), d04(t[0] ^ t[4]), d08(t[0] ^ t[8]) {}
  template <neighbourhood Hood>
  unsigned operator()(unsigned b0, unsigned b1, unsigned b2, unsigned b3) const {
    const unsigned l0 = t0 ^ (b0 & d01), l1 = t2 ^ (b0 & d23);
    const unsigned low = mux(b1, l0, l1);
    if constexpr (Hood == neighbourhood::von_neumann) {
      return low ^ (b2 & d04);  // 4 has b0 and b1 clear: low holds t0
    } else {
      const unsigned l2 = t4 ^ (b0 & d45);
      const unsigned high = Hood == neighbourhood::hexagonal ? l2 ^ (b1 & (l2 ^ t6)) : mux(b1, l2, t6 ^ (b0 & d67));
      const unsigned r = mux(b2, low, high);
      if constexpr (Hood == neighbourhood::moore) return r ^ (b3 & d08);
      return r;
    }
  }
};

// Block [start, start + n) of the grid into `out`; with shapes, the count
// bits into `bits` (four rows of kBlock bytes).
template <neighbourhood Hood, bool Shapes>
void step_block(const side_lookup& dead, const side_lookup& live, const std::uint8_t* __restrict q,
                const std::uint8_t* __restrict wq, const std::uint8_t* __restrict eq, int start, int n,
                std::uint8_t* __restrict out, std::uint8_t* __restrict bits) {
  for (int j = 0; j < n; ++j) {
    const int i = start + j;
    const unsigned mid = q[i];
    const unsigned nb[8] = {wq[i - 1], q[i - 1], eq[i - 1], wq[i], eq[i], wq[i + 1], q[i + 1], eq[i + 1]};
    unsigned b0, b1, b2, b3;
    count_bits<Hood>(nb, b0, b1, b2, b3);
    const unsigned d = dead.template operator()<Hood>(b0, b1, b2, b3);
    const unsigned l = live.template operator()<Hood>(b0, b1, b2, b3);
    out[j] = static_cast<std::uint8_t>(mux(mid, d, l) & 0xffu);
    if constexpr (Shapes) {
      bits[j] = static_cast<std::uint8_t>(b0);
      bits[kBlock + j] = static_cast<std::uint8_t>(b1);
      bits[2 * kBlock + j] = static_cast<std::uint8_t>(b2);
      bits[3 * kBlock + j] = static_cast<std::uint8_t>(b3);
    }
  }
}

// The inputs the program reads, then the program, then its shapes into `out`.
void run_program(const shaped_program& p, const std::uint8_t* __restrict q, const std::uint8_t* __restrict wq,
                 const std::uint8_t* __restrict eq, int start, int n, std::uint8_t* __restrict out,
                 std::uint8_t* __restrict v) {
  const std::uint8_t* bits = v;  // the count bits are kept in the first four rows
  static constexpr int kRow[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
  static constexpr int kSide[8] = {0, 1, 2, 0, 2, 0, 1, 2};  // west, self, east
  for (int k = 0; k < kInputValues; ++k) {
    if (((p.inputs_used >> k) & 1u) == 0) continue;
    std::uint8_t* __restrict o = v + (k + 4) * kBlock;
    if (k < 16) {
      const int b = k % 8;
      const std::uint8_t* src = (kSide[b] == 0 ? wq : kSide[b] == 1 ? q : eq) + start + kRow[b];
      const std::uint8_t flip = k < 8 ? 0x00 : 0xff;
      for (int j = 0; j < n; ++j) o[j] = static_cast<std::uint8_t>(src[j] ^ flip);
    } else if (k == kCentreValue) {
      for (int j = 0; j < n; ++j) o[j] = q[start + j];
    } else {
      const int c = k - kCountValue;
      const std::uint8_t f0 = (c & 1) ? 0 : 0xff, f1 = (c & 2) ? 0 : 0xff, f2 = (c & 4) ? 0 : 0xff,
                         f3 = (c & 8) ? 0 : 0xff;
      for (int j = 0; j < n; ++j)
        o[j] = static_cast<std::uint8_t>((bits[j] ^ f0) & (bits[kBlock + j] ^ f1) & (bits[2 * kBlock + j] ^ f2) &
                                         (bits[3 * kBlock + j] ^ f3));
    }
  }
  for (const shaped_program::instruction& ins : p.program) {
    const std::uint8_t* __restrict a = v + (ins.a + 4) * kBlock;
    const std::uint8_t* __restrict b = v + (ins.b + 4) * kBlock;
    std::uint8_t* __restrict o = v + (ins.out + 4) * kBlock;
    switch (ins.kind) {
      case shaped_program::op::and_:
        for (int j = 0; j < kBlock; ++j) o[j] = a[j] & b[j];
        break;
      case shaped_program::op::or_:
        for (int j = 0; j < kBlock; ++j) o[j] = a[j] | b[j];
        break;
      case shaped_program::op::and_not:
        for (int j = 0; j < kBlock; ++j) o[j] = static_cast<std::uint8_t>(a[j] & ~b[j]);
        break;
    }
  }
  const std::uint8_t* born = p.birth_value < 0 ? nullptr : v + (p.birth_value + 4) * kBlock;
  const std::uint8_t* kept = p.survival_value < 0 ? nullptr : v + (p.survival_value + 4) * kBlock;
  for (int j = 0; j < n; ++j) {
    const unsigned c = q[start + j];
    unsigned extra = 0;
    if (born) extra |= born[j] & (c ^ 0xffu);
    if (kept) extra |= kept[j] & c;
    out[j] = static_cast<std::uint8_t>(out[j] | extra);
  }
}

template <neighbourhood Hood>
void step_grid(const shaped_program& p, const std::uint8_t* q, const std::uint8_t* wq, const std::uint8_t* eq,
               int first, int last, std::uint8_t* out, std::uint8_t* v) {
  const side_lookup dead(p.table[0]), live(p.table[1]);
  const bool shapes = !p.program.empty();
  for (int s = first; s < last; s += kBlock) {
    const int n = std::min(kBlock, last - s);
    if (shapes) {
      step_block<Hood, true>(dead, live, q, wq, eq, s, n, out + (s - first), v);
      run_program(p, q, wq, eq, s, n, out + (s - first), v);
    } else {
      step_block<Hood, false>(dead, live, q, wq, eq, s, n, out + (s - first), v);
    }
  }
}

}  // namespace

shaped_program prepare_shaped_step(const life_rule& rule) {
  shaped_program p;
  p.hood = rule.hood;
  for (int n = 0; n <= 8; ++n) {
    p.table[0][n] = mask_of(rule.birth, n);
    p.table[1][n] = mask_of(rule.survival, n);
  }
  p.values = kInputValues;
  if (rule.shaped) {
    builder b{p, {}};
    p.birth_value = b.shapes(rule.birth_shapes, rule.birth);
    p.survival_value = b.shapes(rule.survival_shapes, rule.survival);
  }
  return p;
}

void step_shaped(plane_ptr from, plane_ptr to, const world_size& size, const shaped_program& p) {
  const int groups = size.columns / 8, rows = size.rows, stride = rows + 2;
  // Byte 0 and the last are spares, so that the corner reads of the first
  // and last bytes stay inside; column k of the grid starts at 1 + k * stride.
  const std::size_t grid_bytes = static_cast<std::size_t>(groups + 2) * static_cast<std::size_t>(stride) + 2;
  if (scratch.grid.size() < grid_bytes) scratch.grid.resize(grid_bytes);
  const std::size_t body = static_cast<std::size_t>(groups) * static_cast<std::size_t>(stride);
  if (scratch.out.size() < body + kBlock) scratch.out.resize(body + kBlock);
  const std::size_t value_bytes = static_cast<std::size_t>(p.values + 4) * kBlock;
  if (scratch.values.size() < value_bytes) scratch.values.resize(value_bytes);
  std::uint8_t* q = scratch.grid.data() + 1;
  auto fill = [&](int k, int g) {
    std::uint8_t* col = q + static_cast<std::ptrdiff_t>(k) * stride;
    const std::int16_t* words = from[g];
    for (int r = 0; r < rows; ++r) col[r + 1] = static_cast<std::uint8_t>(words[r]);
    col[0] = col[rows];
    col[rows + 1] = col[1];
  };
  for (int g = 0; g < groups; ++g) fill(g + 1, g);
  fill(0, groups - 1);
  fill(groups + 1, 0);
  scratch.grid[0] = 0;
  scratch.grid[grid_bytes - 1] = 0;
  const int first = stride, last = stride * (groups + 1);
  // Each byte's west and east neighbours (each cell's left and right), from
  // the byte before the first to the byte after the last.
  if (scratch.west.size() < grid_bytes) {
    scratch.west.resize(grid_bytes);
    scratch.east.resize(grid_bytes);
  }
  std::uint8_t* wq = scratch.west.data() + 1;
  std::uint8_t* eq = scratch.east.data() + 1;
  for (int i = first - 1; i <= last; ++i) {
    const unsigned x = q[i];
    wq[i] = static_cast<std::uint8_t>(((x << 1) | (q[i - stride] >> 7)) & 0xffu);
    eq[i] = static_cast<std::uint8_t>(((x >> 1) | (q[i + stride] << 7)) & 0xffu);
  }
  std::uint8_t* out = scratch.out.data();
  std::uint8_t* v = scratch.values.data();
  switch (p.hood) {
    case neighbourhood::moore: step_grid<neighbourhood::moore>(p, q, wq, eq, first, last, out, v); break;
    case neighbourhood::hexagonal: step_grid<neighbourhood::hexagonal>(p, q, wq, eq, first, last, out, v); break;
    case neighbourhood::von_neumann: step_grid<neighbourhood::von_neumann>(p, q, wq, eq, first, last, out, v); break;
  }
  for (int g = 0; g < groups; ++g) {
    const std::uint8_t* col = out + static_cast<std::ptrdiff_t>(g) * stride + 1;
    std::int16_t* words = to[g];
    for (int r = 0; r < rows; ++r) words[r] = col[r];
  }
}

}  // namespace lifebench
