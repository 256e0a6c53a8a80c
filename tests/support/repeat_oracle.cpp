#include "support/repeat_oracle.h"

#include <cstdlib>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lifebench::testing {
namespace {

constexpr int kCells = kWorldColumns * kWorldRows;

using Cells = std::vector<std::uint8_t>;  // cell (c, r) at r * 136 + c

Cells cells_of(const World& w) {
  Cells out(kCells);
  for (int r = 0; r < kWorldRows; ++r)
    for (int c = 0; c < kWorldColumns; ++c) out[r * kWorldColumns + c] = w[r][c];
  return out;
}

Cells step(const Cells& in) {
  Cells out(kCells);
  for (int r = 0; r < kWorldRows; ++r)
    for (int c = 0; c < kWorldColumns; ++c) {
      int n = 0;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
          if (dr || dc)
            n += in[((r + dr + kWorldRows) % kWorldRows) * kWorldColumns + (c + dc + kWorldColumns) % kWorldColumns];
      const bool alive = in[r * kWorldColumns + c] != 0;
      out[r * kWorldColumns + c] = (n == 3 || (alive && n == 2)) ? 1 : 0;
    }
  return out;
}

std::string packed(const Cells& cells) {
  std::string s(kCells / 8, '\0');
  for (int i = 0; i < kCells; ++i)
    if (cells[i]) s[i / 8] = static_cast<char>(s[i / 8] | (1 << (i % 8)));
  return s;
}

Cells unpacked(const std::string& s) {
  Cells cells(kCells);
  for (int i = 0; i < kCells; ++i) cells[i] = (s[i / 8] >> (i % 8)) & 1;
  return cells;
}

std::vector<std::pair<int, int>> live_cells(const Cells& w) {
  std::vector<std::pair<int, int>> out;
  for (int r = 0; r < kWorldRows; ++r)
    for (int c = 0; c < kWorldColumns; ++c)
      if (w[r * kWorldColumns + c]) out.emplace_back(c, r);
  return out;
}

int short_way(int d, int size) { return d > size / 2 ? d - size : d; }

// Every shift (dx, dy), 0 <= dx < 136, 0 <= dy < 60, carrying `a` onto `b`.
// With as many live cells in both, it is enough that each live cell of a
// lands on a live cell of b; the first live cell of a must land on one of
// b's, which gives the shifts worth trying.
std::vector<std::pair<int, int>> shifts(const Cells& a, const Cells& b) {
  const auto la = live_cells(a), lb = live_cells(b);
  if (la.size() != lb.size()) return {};
  std::vector<std::pair<int, int>> out;
  if (la.empty()) {
    for (int dy = 0; dy < kWorldRows; ++dy)
      for (int dx = 0; dx < kWorldColumns; ++dx) out.emplace_back(dx, dy);
    return out;
  }
  for (const auto& [bc, br] : lb) {
    const int dx = (bc - la[0].first + kWorldColumns) % kWorldColumns;
    const int dy = (br - la[0].second + kWorldRows) % kWorldRows;
    bool all = true;
    for (const auto& [c, r] : la)
      if (!b[((r + dy) % kWorldRows) * kWorldColumns + (c + dx) % kWorldColumns]) {
        all = false;
        break;
      }
    if (all) out.emplace_back(dx, dy);
  }
  return out;
}

}  // namespace

std::optional<Repetition> reckon_repetition(const World& w, std::size_t most) {
  std::vector<std::string> worlds;
  std::unordered_map<std::string, std::size_t> seen;
  Cells now = cells_of(w);
  Repetition rep;
  for (;;) {
    std::string key = packed(now);
    if (auto it = seen.find(key); it != seen.end()) {
      rep.exact_start = it->second;
      rep.exact_period = worlds.size() - it->second;
      worlds.push_back(std::move(key));  // generation start + period, for the shifts below
      break;
    }
    if (worlds.size() > most) return std::nullopt;
    seen.emplace(key, worlds.size());
    worlds.push_back(std::move(key));
    now = step(now);
  }
  // The least period with a shift divides the exact period.
  for (std::uint64_t p = 1; p <= rep.exact_period; ++p) {
    if (rep.exact_period % p != 0) continue;
    const auto found = shifts(unpacked(worlds[rep.exact_start]), unpacked(worlds[rep.exact_start + p]));
    if (found.empty()) continue;
    rep.period = p;
    auto shortness = [](int dx, int dy) {
      return std::make_tuple(std::abs(dx) + std::abs(dy), std::abs(dx), std::abs(dy), dx, dy);
    };
    bool first = true;
    for (const auto& [dx, dy] : found) {
      const int sx = short_way(dx, kWorldColumns), sy = short_way(dy, kWorldRows);
      if (first || shortness(sx, sy) < shortness(rep.dx, rep.dy)) {
        rep.dx = sx;
        rep.dy = sy;
        first = false;
      }
    }
    break;
  }
  // The first generation whose world comes round after that period, with
  // any shift.
  for (std::uint64_t n = 0; n <= rep.exact_start; ++n) {
    if (!shifts(unpacked(worlds[n]), unpacked(worlds[n + rep.period])).empty()) {
      rep.start = n;
      break;
    }
  }
  return rep;
}

}  // namespace lifebench::testing
