/*
 * Models the world as a plain array of cells, which a test can read from a picture, compute from a
 * seed, step by a rule and print as text. Stepping builds a new world from the old one, so
 * neighbour counts never see cells already updated.
 */
#include "support/life_world.h"

#include <cstdlib>

namespace lifebench::testing {

World world_in(const Picture& p) {
  World w{};
  for (int r = 0; r < kWorldRows; ++r)
    for (int c = 0; c < kWorldColumns; ++c) w[r][c] = p.at(16 + 5 * c, 35 + 5 * r) != 0;
  return w;
}

World seeded(unsigned seconds) {
  std::srand(seconds);
  World w{};
  for (int g = 0; g < kWorldColumns / 8; ++g)
    for (int r = 0; r < kWorldRows; ++r) {
      // One draw fills eight cells, bit 0 leftmost, and a set bit means dead: 0xFE makes only the
      // first cell of the group live. The loop order fixes which draw lands where.
      int v = std::rand() & 0xFF;
      for (int b = 0; b < 8; ++b) w[r][8 * g + b] = ((v >> b) & 1) == 0;
    }
  return w;
}

World rule_step(const World& w, const std::string& births, const std::string& survivals) {
  World next{};
  for (int r = 0; r < kWorldRows; ++r)
    for (int c = 0; c < kWorldColumns; ++c) {
      int n = 0;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
          if (dr || dc) n += w[(r + dr + kWorldRows) % kWorldRows][(c + dc + kWorldColumns) % kWorldColumns];
      const std::string& counts = w[r][c] ? survivals : births;
      next[r][c] = counts.find(static_cast<char>('0' + n)) != std::string::npos;
    }
  return next;
}

World life_step(const World& w) { return rule_step(w, "3", "23"); }

int live(const World& w) {
  int n = 0;
  for (const auto& row : w)
    for (bool b : row) n += b;
  return n;
}

void place_rows(World& w, const std::vector<std::string>& rows, int c, int r) {
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x)
      if (rows[y][x] == '*') w[(r + y) % kWorldRows][(c + x) % kWorldColumns] = true;
}

std::vector<std::string> rows_of(const World& w, int c0, int c1, int r0, int r1) {
  std::vector<std::string> out;
  // Both ends are included, and nothing wraps here, so the ranges must lie inside the world.
  for (int r = r0; r <= r1; ++r) {
    std::string row;
    for (int c = c0; c <= c1; ++c) row += w[r][c] ? '*' : '.';
    out.push_back(row);
  }
  return out;
}

}  // namespace lifebench::testing
