#include "cells/analysis/torus_shift.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace lifebench {
namespace {

// The world's rows as bits: cell c of a row at bit c % 64 of its word
// c / 64, each row `words` words long, the bits past the last column clear.
struct row_set {
  int columns = 0, rows = 0, words = 0;
  std::vector<std::uint64_t> bits;  // row r from word r * words
  const std::uint64_t* row(int r) const { return bits.data() + static_cast<std::size_t>(r) * words; }
  std::uint64_t last_mask() const {
    const int used = columns - 64 * (words - 1);
    return used == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << used) - 1;
  }
};

row_set rows_of(plane_ptr p) {
  row_set s;
  s.columns = world_columns();
  s.rows = world_rows();
  s.words = (s.columns + 63) / 64;
  s.bits.assign(static_cast<std::size_t>(s.rows) * static_cast<std::size_t>(s.words), 0);
  const int groups = world_groups();
  for (int r = 0; r < s.rows; ++r)
    for (int g = 0; g < groups; ++g)
      s.bits[static_cast<std::size_t>(r) * s.words + static_cast<std::size_t>(g / 8)] |=
          std::uint64_t{static_cast<std::uint8_t>(p[g][r])} << (8 * (g % 8));
  return s;
}

int live_in(const std::uint64_t* row, int words) {
  int n = 0;
  for (int i = 0; i < words; ++i) n += std::popcount(row[i]);
  return n;
}

// `out`: row `x` with cell c at cell (c + dx) mod columns, 0 <= dx <
// columns: the row moved dx cells towards higher columns, or'ed with it
// moved columns - dx cells towards lower ones.
void rotated(const row_set& s, const std::uint64_t* x, int dx, std::uint64_t* out) {
  const int n = s.words;
  if (dx == 0) {
    std::copy(x, x + n, out);
    return;
  }
  const int up_words = dx / 64, up_bits = dx % 64;
  const int down = s.columns - dx, down_words = down / 64, down_bits = down % 64;
  for (int i = 0; i < n; ++i) {
    std::uint64_t v = 0;
    if (i >= up_words) {
      const int from = i - up_words;
      v = x[from] << up_bits;
      if (up_bits != 0 && from > 0) v |= x[from - 1] >> (64 - up_bits);
    }
    if (i + down_words < n) {
      const int from = i + down_words;
      v |= x[from] >> down_bits;
      if (down_bits != 0 && from + 1 < n) v |= x[from + 1] << (64 - down_bits);
    }
    out[i] = v;
  }
  out[n - 1] &= s.last_mask();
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
  const row_set a = rows_of(from), b = rows_of(to);
  const int rows = a.rows, columns = a.columns, words = a.words;
  std::vector<int> count_a(static_cast<std::size_t>(rows)), count_b(static_cast<std::size_t>(rows));
  int live_a = 0, live_b = 0;
  for (int r = 0; r < rows; ++r) {
    live_a += count_a[r] = live_in(a.row(r), words);
    live_b += count_b[r] = live_in(b.row(r), words);
  }
  if (live_a != live_b) return std::nullopt;
  if (live_a == 0) return torus_shift{};

  // The row of `from` with the fewest live cells (but some) fixes the
  // columns: its cells must land on those of one row of `to`.
  int key = 0;
  for (int r = 0; r < rows; ++r)
    if (count_a[r] > 0 && (count_a[key] == 0 || count_a[r] < count_a[key])) key = r;

  std::vector<std::uint64_t> moved(static_cast<std::size_t>(words));
  auto row_lands = [&](int r, int dx, int r_to) {
    rotated(a, a.row(r), dx, moved.data());
    const std::uint64_t* want = b.row(r_to);
    for (int i = 0; i < words; ++i)
      if (moved[static_cast<std::size_t>(i)] != want[i]) return false;
    return true;
  };
  std::optional<torus_shift> best;
  for (int dy = 0; dy < rows; ++dy) {
    auto row_in_to = [&](int r) { return (r + dy) % rows; };
    bool counts_match = true;
    for (int r = 0; r < rows && counts_match; ++r) counts_match = count_a[r] == count_b[row_in_to(r)];
    if (!counts_match) continue;
    for (int dx = 0; dx < columns; ++dx) {
      if (!row_lands(key, dx, row_in_to(key))) continue;
      bool all = true;
      for (int r = 0; r < rows && all; ++r) all = row_lands(r, dx, row_in_to(r));
      if (!all) continue;
      const torus_shift s{short_way(dx, columns), short_way(dy, rows)};
      if (!best || shortness(s) < shortness(*best)) best = s;
    }
  }
  return best;
}

namespace {

// The live cells of each byte of cells.
constexpr std::array<std::uint8_t, 256> byte_counts() {
  std::array<std::uint8_t, 256> t{};
  for (unsigned v = 0; v < 256; ++v) t[v] = static_cast<std::uint8_t>(std::popcount(v));
  return t;
}
constexpr std::array<std::uint8_t, 256> kByteCounts = byte_counts();

}  // namespace

std::uint64_t shift_digest(plane_ptr p) {
  const int rows = world_rows(), groups = world_groups();
  auto count = [&](int r) {
    std::uint64_t n = 0;
    for (int g = 0; g < groups; ++g) n += kByteCounts[static_cast<std::uint8_t>(p[g][r])];
    return n;
  };
  // A sum over neighbouring rows round the torus: the same whichever row
  // comes first. Each row counted once, the first kept for the last pair.
  const std::uint64_t first = count(0);
  std::uint64_t live = first, pairs = 0, here = first;
  for (int r = 0; r < rows; ++r) {
    const std::uint64_t next = r + 1 < rows ? count(r + 1) : first;
    if (r + 1 < rows) live += next;
    pairs += mixed((here << 16) | next);
    here = next;
  }
  return mixed(live) + pairs;
}

}  // namespace lifebench
