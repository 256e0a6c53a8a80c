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
    if (kind == shaped_program::op::and_) {
      const auto key = std::make_pair(std::min(a, b), std::max(a, b));
      if (auto it = made.find(key); it != made.end()) return it->second;
      made[key] = p.values;
    }
    p.program.push_back({kind, a, b, p.values});
    return p.values++;
  }

  // The AND of the literals of mask m under count n: its live neighbours,
  // or for n > 4 its dead ones' complements.
  value shape(std::uint8_t m, int n) {
    value v = static_cast<value>(kCountValue + n);
    for (int b = 0; b < 8; ++b) {
      const bool in = ((m >> b) & 1u) != 0;
      if (n <= 4 && in) v = emit(shaped_program::op::and_, v, static_cast<value>(kNeighbourValue + b));
      if (n > 4 && !in) v = emit(shaped_program::op::and_, v, static_cast<value>(kNotNeighbourValue + b));
    }
    return v;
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
      const bool complement = out.size() < in.size();
      int any = -1;
      for (std::uint8_t m : complement ? out : in) {
        const value v = shape(m, n);
        any = any < 0 ? v : emit(shaped_program::op::or_, static_cast<value>(any), v);
      }
      if (complement) {
        join(emit(shaped_program::op::and_not, static_cast<value>(kCountValue + n), static_cast<value>(any)));
      } else {
        join(static_cast<value>(any));
      }
    }
    return result;
  }
};

std::uint8_t mask_of(std::uint16_t set, int n) { return ((set >> n) & 1u) != 0 ? 0xff : 0x00; }

// ---- the step ------------------------------------------------------------------

constexpr int kBlock = 256;

struct scratch_space {
  std::vector<std::uint8_t> grid, out, values;
};
scratch_space scratch;

inline unsigned west(unsigned x, unsigned left) { return ((x << 1) | (left >> 7)) & 0xffu; }
inline unsigned east(unsigned x, unsigned right) { return ((x >> 1) | (right << 7)) & 0xffu; }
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
    unsigned s1, c1, s2, c2, c3;
    full(nb[0], nb[1], nb[3], s1, c1);
    full(nb[4], nb[6], nb[7], s2, c2);
    b0 = s1 ^ s2;
    c3 = s1 & s2;
    unsigned t;
    full(c1, c2, c3, t, b2);
    b1 = t;
    b3 = 0;
  } else {
    unsigned s1, c1, s2, c2, s3, c3, c4, t, d1;
    full(nb[0], nb[1], nb[2], s1, c1);
    full(nb[3], nb[4], nb[5], s2, c2);
    s3 = nb[6] ^ nb[7];
    c3 = nb[6] & nb[7];
    full(s1, s2, s3, b0, c4);
    full(c1, c2, c3, t, d1);
    b1 = t ^ c4;
    const unsigned d2 = t & c4;
    b2 = d1 ^ d2;
    b3 = d1 & d2;
  }
}

// Block [start, start + n) of the grid into `out`.
template <neighbourhood Hood, bool Shapes>
void step_block(const shaped_program& p, const std::uint8_t* __restrict q, int stride, int start, int n,
                std::uint8_t* __restrict out, std::uint8_t* __restrict v) {
  const std::uint8_t* t0 = p.table[0];
  const std::uint8_t* t1 = p.table[1];
  for (int j = 0; j < n; ++j) {
    const int i = start + j;
    const unsigned up = q[i - 1], mid = q[i], down = q[i + 1];
    const unsigned nb[8] = {west(up, q[i - stride - 1]), up, east(up, q[i + stride - 1]),
                            west(mid, q[i - stride]),    east(mid, q[i + stride]),
                            west(down, q[i - stride + 1]), down, east(down, q[i + stride + 1])};
    unsigned b0, b1, b2, b3;
    count_bits<Hood>(nb, b0, b1, b2, b3);
    unsigned side[2];
    for (int live = 0; live < 2; ++live) {
      const std::uint8_t* t = live ? t1 : t0;
      const unsigned l0 = mux(b0, t[0], t[1]), l1 = mux(b0, t[2], t[3]), l2 = mux(b0, t[4], t[5]),
                     l3 = mux(b0, t[6], t[7]);
      const unsigned m = mux(b2, mux(b1, l0, l1), mux(b1, l2, l3));
      side[live] = mux(b3, m, p.table8[live]);
    }
    out[j] = static_cast<std::uint8_t>(mux(mid, side[0], side[1]) & 0xffu);
    if constexpr (Shapes) {
      for (int b = 0; b < 8; ++b) {
        v[(kNeighbourValue + b) * kBlock + j] = static_cast<std::uint8_t>(nb[b]);
        v[(kNotNeighbourValue + b) * kBlock + j] = static_cast<std::uint8_t>(nb[b] ^ 0xffu);
      }
      v[kCentreValue * kBlock + j] = static_cast<std::uint8_t>(mid);
      const unsigned n0 = b0 ^ 0xffu, n1 = b1 ^ 0xffu, n2 = b2 ^ 0xffu, n3 = b3 ^ 0xffu;
      const unsigned low[4] = {n1 & n0, n1 & b0, b1 & n0, b1 & b0};
      for (int c = 0; c < 8; ++c)
        v[(kCountValue + c) * kBlock + j] = static_cast<std::uint8_t>(low[c & 3] & ((c & 4) ? b2 : n2) & n3);
      v[(kCountValue + 8) * kBlock + j] = static_cast<std::uint8_t>(b3);
    }
  }
  if constexpr (Shapes) {
    for (const shaped_program::instruction& ins : p.program) {
      const std::uint8_t* __restrict a = v + ins.a * kBlock;
      const std::uint8_t* __restrict b = v + ins.b * kBlock;
      std::uint8_t* __restrict o = v + ins.out * kBlock;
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
    const std::uint8_t* c = v + kCentreValue * kBlock;
    const std::uint8_t* born = p.birth_value < 0 ? nullptr : v + p.birth_value * kBlock;
    const std::uint8_t* kept = p.survival_value < 0 ? nullptr : v + p.survival_value * kBlock;
    for (int j = 0; j < n; ++j) {
      unsigned extra = 0;
      if (born) extra |= born[j] & (c[j] ^ 0xffu);
      if (kept) extra |= kept[j] & c[j];
      out[j] = static_cast<std::uint8_t>(out[j] | extra);
    }
  }
}

template <neighbourhood Hood>
void step_grid(const shaped_program& p, const std::uint8_t* q, int stride, int first, int last, std::uint8_t* out,
               std::uint8_t* v) {
  const bool shapes = !p.program.empty();
  for (int s = first; s < last; s += kBlock) {
    const int n = std::min(kBlock, last - s);
    if (shapes) {
      step_block<Hood, true>(p, q, stride, s, n, out + (s - first), v);
    } else {
      step_block<Hood, false>(p, q, stride, s, n, out + (s - first), v);
    }
  }
}

}  // namespace

shaped_program prepare_shaped_step(const life_rule& rule) {
  shaped_program p;
  p.hood = rule.hood;
  for (int n = 0; n < 8; ++n) {
    p.table[0][n] = mask_of(rule.birth, n);
    p.table[1][n] = mask_of(rule.survival, n);
  }
  p.table8[0] = mask_of(rule.birth, 8);
  p.table8[1] = mask_of(rule.survival, 8);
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
  const std::size_t value_bytes = static_cast<std::size_t>(p.values) * kBlock;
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
  std::uint8_t* out = scratch.out.data();
  std::uint8_t* v = scratch.values.data();
  switch (p.hood) {
    case neighbourhood::moore: step_grid<neighbourhood::moore>(p, q, stride, first, last, out, v); break;
    case neighbourhood::hexagonal: step_grid<neighbourhood::hexagonal>(p, q, stride, first, last, out, v); break;
    case neighbourhood::von_neumann: step_grid<neighbourhood::von_neumann>(p, q, stride, first, last, out, v); break;
  }
  for (int g = 0; g < groups; ++g) {
    const std::uint8_t* col = out + static_cast<std::ptrdiff_t>(g) * stride + 1;
    std::int16_t* words = to[g];
    for (int r = 0; r < rows; ++r) words[r] = col[r];
  }
}

}  // namespace lifebench
