#include "cells/torus_shift.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <tuple>

namespace lifebench {
namespace {

// A row of 136 cells, cell c at bit c % 64 of word c / 64.
using row_bits = std::array<std::uint64_t, 3>;
using world_rows = std::array<row_bits, kRows>;

constexpr std::uint64_t kLastWordMask = (std::uint64_t{1} << (kColumns - 128)) - 1;

world_rows rows_of(plane_ptr p) {
  world_rows rows{};
  for (int r = 0; r < kRows; ++r)
    for (int g = 0; g < kGroups; ++g)
      rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(g / 8)] |=
          std::uint64_t{static_cast<std::uint8_t>(p[g][r])} << (8 * (g % 8));
  return rows;
}

int live_in(const row_bits& row) {
  return std::popcount(row[0]) + std::popcount(row[1]) + std::popcount(row[2]);
}

// The row moved `n` cells towards higher columns, 0 < n < 136, not wrapped.
row_bits shifted_up(const row_bits& x, int n) {
  row_bits out{};
  const int words = n / 64, bits = n % 64;
  for (int i = 2; i >= words; --i) {
    const std::size_t from = static_cast<std::size_t>(i - words);
    std::uint64_t v = x[from] << bits;
    if (bits != 0 && from > 0) v |= x[from - 1] >> (64 - bits);
    out[static_cast<std::size_t>(i)] = v;
  }
  out[2] &= kLastWordMask;
  return out;
}

// The row moved `n` cells towards lower columns, 0 < n < 136, not wrapped.
row_bits shifted_down(const row_bits& x, int n) {
  row_bits out{};
  const int words = n / 64, bits = n % 64;
  for (int i = 0; i + words <= 2; ++i) {
    const std::size_t from = static_cast<std::size_t>(i + words);
    std::uint64_t v = x[from] >> bits;
    if (bits != 0 && from < 2) v |= x[from + 1] << (64 - bits);
    out[static_cast<std::size_t>(i)] = v;
  }
  return out;
}

// Cell c of `x` at cell (c + dx) mod 136, 0 <= dx < 136.
row_bits rotated(const row_bits& x, int dx) {
  if (dx == 0) return x;
  const row_bits a = shifted_up(x, dx), b = shifted_down(x, kColumns - dx);
  return {a[0] | b[0], a[1] | b[1], a[2] | b[2]};
}

int short_way(int d, int size) { return d > size / 2 ? d - size : d; }

auto shortness(const torus_shift& s) {
  return std::make_tuple(std::abs(s.dx) + std::abs(s.dy), std::abs(s.dx), std::abs(s.dy), s.dx, s.dy);
}

std::uint64_t mixed(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

}  // namespace

std::optional<torus_shift> shift_between(plane_ptr from, plane_ptr to) {
  const world_rows a = rows_of(from), b = rows_of(to);
  std::array<int, kRows> count_a{}, count_b{};
  int live_a = 0, live_b = 0;
  for (std::size_t r = 0; r < kRows; ++r) {
    live_a += count_a[r] = live_in(a[r]);
    live_b += count_b[r] = live_in(b[r]);
  }
  if (live_a != live_b) return std::nullopt;
  if (live_a == 0) return torus_shift{};

  // The row of `from` with the fewest live cells (but some) fixes the
  // columns: its cells must land on those of one row of `to`.
  std::size_t key = 0;
  for (std::size_t r = 0; r < kRows; ++r)
    if (count_a[r] > 0 && (count_a[key] == 0 || count_a[r] < count_a[key])) key = r;

  std::optional<torus_shift> best;
  for (int dy = 0; dy < kRows; ++dy) {
    auto row_in_to = [&](std::size_t r) { return (r + static_cast<std::size_t>(dy)) % kRows; };
    bool counts_match = true;
    for (std::size_t r = 0; r < kRows && counts_match; ++r) counts_match = count_a[r] == count_b[row_in_to(r)];
    if (!counts_match) continue;
    for (int dx = 0; dx < kColumns; ++dx) {
      if (rotated(a[key], dx) != b[row_in_to(key)]) continue;
      bool all = true;
      for (std::size_t r = 0; r < kRows && all; ++r) all = rotated(a[r], dx) == b[row_in_to(r)];
      if (!all) continue;
      const torus_shift s{short_way(dx, kColumns), short_way(dy, kRows)};
      if (!best || shortness(s) < shortness(*best)) best = s;
    }
  }
  return best;
}

std::uint64_t shift_digest(plane_ptr p) {
  std::array<std::uint64_t, kRows> counts{};
  std::uint64_t live = 0;
  for (std::size_t r = 0; r < kRows; ++r) {
    for (int g = 0; g < kGroups; ++g)
      counts[r] += static_cast<std::uint64_t>(std::popcount(static_cast<std::uint8_t>(p[g][static_cast<int>(r)])));
    live += counts[r];
  }
  // A sum over neighbouring rows round the torus: the same whichever row
  // comes first.
  std::uint64_t digest = mixed(live);
  for (std::size_t r = 0; r < kRows; ++r) digest += mixed((counts[r] << 8) | counts[(r + 1) % kRows]);
  return digest;
}

}  // namespace lifebench
