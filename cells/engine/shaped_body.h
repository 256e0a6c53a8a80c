// The step of the shaped rules' kernel (cells/engine/shaped_step.h), compiled
// once for each instruction set (shaped_plain.cpp, shaped_avx2.cpp) inside
// the namespace LIFEBENCH_ISA_NS names.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cells/engine/shaped_step.h"

namespace lifebench::LIFEBENCH_ISA_NS {

namespace {

constexpr int kBlock = 256;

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

// Words into bytes, and bytes into words answering whether a word changed.
// Restricted: a byte pointer could otherwise be the words themselves.
void narrow(std::uint8_t* __restrict to, const std::int16_t* __restrict from, int n) {
  for (int i = 0; i < n; ++i) to[i] = static_cast<std::uint8_t>(from[i]);
}
bool widen(std::int16_t* __restrict to, const std::uint8_t* __restrict from, int n) {
  std::uint16_t changed = 0;
  for (int i = 0; i < n; ++i) {
    changed = static_cast<std::uint16_t>(changed | (static_cast<std::uint16_t>(to[i]) ^ from[i]));
    to[i] = from[i];
  }
  return changed != 0;
}

}  // namespace

unsigned shaped_tile(const step_job& job, const tile_rect& t) {
  const shaped_program& p = *static_cast<const shaped_program*>(job.rule);
  const int groups = job.size.columns / 8, rows = job.size.rows;
  const int tg = t.g1 - t.g0, tr = t.r1 - t.r0, stride = tr + 2;
  // The tile and the words around it as a grid of bytes: column k (group
  // g0 + k - 1, round the torus) from byte 1 + k * stride, rows r0 - 1 ..
  // r1; bytes 0 and the last spares, so that the corner reads of the first
  // and last bytes stay inside.
  // A tile, or the system's whole world in one piece.
  constexpr int kMostGroups = kGroups > kTileGroups ? kGroups : kTileGroups;
  constexpr int kGridBytes = (kMostGroups + 2) * (kTileRows + 2) + 2;
  static_assert(kRows <= kTileRows);
  std::uint8_t grid[kGridBytes], west[kGridBytes], east[kGridBytes];
  std::uint8_t out[kMostGroups * (kTileRows + 2) + kBlock];
  thread_local std::vector<std::uint8_t> values;
  const std::size_t value_bytes = static_cast<std::size_t>(p.values + 4) * kBlock;
  if (values.size() < value_bytes) values.resize(value_bytes);
  std::uint8_t* q = grid + 1;
  const int above = t.r0 == 0 ? rows - 1 : t.r0 - 1, below = t.r1 == rows ? 0 : t.r1;
  // Whole columns (the system's world, or a world no taller than a tile)
  // lie one after another: their words are narrowed in one long loop and
  // the bytes put in place column by column.
  const bool whole_columns = t.r0 == 0 && t.r1 == rows;
  std::uint8_t flat[kMostGroups * kTileRows];
  if (whole_columns) narrow(flat, job.from[t.g0], tg * rows);
  for (int k = 0; k < tg + 2; ++k) {
    std::uint8_t* col = q + k * stride;
    const int g = k == 0 ? (t.g0 == 0 ? groups - 1 : t.g0 - 1) : k == tg + 1 ? (t.g1 == groups ? 0 : t.g1) : t.g0 + k - 1;
    if (whole_columns && k >= 1 && k <= tg) {
      const std::uint8_t* bytes = flat + (k - 1) * rows;
      std::memcpy(col + 1, bytes, static_cast<std::size_t>(rows));
      col[0] = bytes[rows - 1];
      col[rows + 1] = bytes[0];
      continue;
    }
    const std::int16_t* words = job.from[g];
    col[0] = static_cast<std::uint8_t>(words[above]);
    narrow(col + 1, words + t.r0, tr);
    col[tr + 1] = static_cast<std::uint8_t>(words[below]);
  }
  const int grid_bytes = (tg + 2) * stride + 2;
  grid[0] = 0;
  grid[grid_bytes - 1] = 0;
  const int first = stride, last = stride * (tg + 1);
  // Each byte's west and east neighbours (each cell's left and right), from
  // the byte before the first to the byte after the last.
  std::uint8_t* wq = west + 1;
  std::uint8_t* eq = east + 1;
  for (int i = first - 1; i <= last; ++i) {
    const unsigned x = q[i];
    wq[i] = static_cast<std::uint8_t>(((x << 1) | (q[i - stride] >> 7)) & 0xffu);
    eq[i] = static_cast<std::uint8_t>(((x >> 1) | (q[i + stride] << 7)) & 0xffu);
  }
  std::uint8_t* v = values.data();
  switch (p.hood) {
    case neighbourhood::moore: step_grid<neighbourhood::moore>(p, q, wq, eq, first, last, out, v); break;
    case neighbourhood::hexagonal: step_grid<neighbourhood::hexagonal>(p, q, wq, eq, first, last, out, v); break;
    case neighbourhood::von_neumann: step_grid<neighbourhood::von_neumann>(p, q, wq, eq, first, last, out, v); break;
  }
  if (whole_columns) {
    for (int k = 0; k < tg; ++k) std::memcpy(flat + k * rows, out + k * stride + 1, static_cast<std::size_t>(rows));
    return widen(job.to[t.g0], flat, tg * rows) ? kAllChanged : 0u;
  }
  // A change anywhere is told as a change at every edge: the tiles around
  // are stepped again, which costs some skipping and never a wrong cell.
  bool changed = false;
  for (int k = 0; k < tg; ++k) changed |= widen(job.to[t.g0 + k] + t.r0, out + k * stride + 1, tr);
  return changed ? kAllChanged : 0u;
}

}  // namespace lifebench::LIFEBENCH_ISA_NS
