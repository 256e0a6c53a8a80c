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

namespace {

// The least d > 0 dividing n for which `holds(d)`; n when none does (the
// shifts that carry a world onto itself form a group, so its least member
// divides the world's size).
template <class Test>
int least_divisor(int n, int multiple_of, Test holds) {
  for (int d = multiple_of; d < n; d += multiple_of)
    if (n % d == 0 && holds(d)) return d;
  return n;
}

// `from` and `to` as rows, with what every search for a shift between them
// needs: the row counts and the row of `from` that fixes the columns.
struct shift_search {
  row_set a, b;
  std::vector<int> count_a, count_b;
  int key = 0;     // the row of `from` with the fewest live cells, but some
  int key_period;  // the least dx > 0 that carries the key row onto itself
  std::vector<std::uint64_t> moved;

  bool row_lands(const row_set& x, int r, int dx, const row_set& y, int r_to) {
    rotated(x, x.row(r), dx, moved.data());
    const std::uint64_t* want = y.row(r_to);
    for (int i = 0; i < x.words; ++i)
      if (moved[static_cast<std::size_t>(i)] != want[i]) return false;
    return true;
  }
  // Whether (dx, dy) carries x onto y, every cell compared (the key row first).
  bool carries(const row_set& x, const row_set& y, int dx, int dy) {
    const int rows = x.rows;
    if (!row_lands(x, key, dx, y, (key + dy) % rows)) return false;
    for (int r = 0; r < rows; ++r)
      if (!row_lands(x, r, dx, y, (r + dy) % rows)) return false;
    return true;
  }
  // Some dx that carries x onto y moved dy rows down, given that the dx
  // that do are every `period`-th (the shifts of x onto itself along its
  // rows); nothing when none does. The key row's own cells narrow the
  // columns to try to one in every key_period from the first that lands.
  std::optional<int> some_dx(const row_set& x, const std::vector<int>& cx, const row_set& y,
                             const std::vector<int>& cy, int dy, int period) {
    const int rows = x.rows;
    for (int r = 0; r < rows; ++r)
      if (cx[static_cast<std::size_t>(r)] != cy[static_cast<std::size_t>((r + dy) % rows)]) return std::nullopt;
    int first = -1;
    for (int dx = 0; dx < key_period && first < 0; ++dx)
      if (row_lands(x, key, dx, y, (key + dy) % rows)) first = dx;
    if (first < 0) return std::nullopt;
    for (int dx = first; dx < first + period && dx < x.columns; dx += key_period)
      if (carries(x, y, dx, dy)) return dx;
    return std::nullopt;
  }
};

}  // namespace

std::optional<torus_shift> shift_between(plane_ptr from, plane_ptr to) {
  shift_search s{rows_of(from), rows_of(to), {}, {}, 0, 0, {}};
  const int rows = s.a.rows, columns = s.a.columns, words = s.a.words;
  s.count_a.resize(static_cast<std::size_t>(rows));
  s.count_b.resize(static_cast<std::size_t>(rows));
  s.moved.resize(static_cast<std::size_t>(words));
  int live_a = 0, live_b = 0;
  for (int r = 0; r < rows; ++r) {
    live_a += s.count_a[r] = live_in(s.a.row(r), words);
    live_b += s.count_b[r] = live_in(s.b.row(r), words);
  }
  if (live_a != live_b) return std::nullopt;
  if (live_a == 0) return torus_shift{};
  for (int r = 0; r < rows; ++r)
    if (s.count_a[r] > 0 && (s.count_a[s.key] == 0 || s.count_a[r] < s.count_a[s.key])) s.key = r;

  // The shifts that carry `from` onto `to` are one of them plus those that
  // carry `from` onto itself: every px-th column along the rows, and for
  // every e-th row down a column offset of qx more. Each is found once, so
  // the work is bounded by the world's size however regular the world.
  s.key_period = least_divisor(columns, 1, [&](int d) { return s.row_lands(s.a, s.key, d, s.a, s.key); });
  const int px = least_divisor(columns, s.key_period, [&](int d) { return s.carries(s.a, s.a, d, 0); });
  std::optional<torus_shift> first;
  for (int dy = 0; dy < rows && !first; ++dy)
    if (const std::optional<int> dx = s.some_dx(s.a, s.count_a, s.b, s.count_b, dy, px)) first = torus_shift{*dx, dy};
  if (!first) return std::nullopt;
  int qx = 0;
  const int e = least_divisor(rows, 1, [&](int d) {
    const std::optional<int> dx = s.some_dx(s.a, s.count_a, s.a, s.count_a, d, px);
    if (dx) qx = *dx;
    return dx.has_value();
  });

  // The shortest of them: for each row offset, the column offsets nearest
  // zero either way round.
  std::optional<torus_shift> best;
  for (int k = 0; k < rows / e; ++k) {
    const int dy = static_cast<int>((first->dy + static_cast<std::int64_t>(k) * e) % rows);
    const int base = static_cast<int>((first->dx + static_cast<std::int64_t>(k) * qx) % columns);
    const int low = base % px;
    for (const int dx : {low, low + columns - px}) {
      const torus_shift t{short_way(dx, columns), short_way(dy, rows)};
      if (!best || shortness(t) < shortness(*best)) best = t;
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
