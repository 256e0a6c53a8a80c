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
      int v = std::rand() & 0xFF;
      for (int b = 0; b < 8; ++b) w[r][8 * g + b] = ((v >> b) & 1) == 0;
    }
  return w;
}

World life_step(const World& w) {
  World next{};
  for (int r = 0; r < kWorldRows; ++r)
    for (int c = 0; c < kWorldColumns; ++c) {
      int n = 0;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
          if (dr || dc) n += w[(r + dr + kWorldRows) % kWorldRows][(c + dc + kWorldColumns) % kWorldColumns];
      next[r][c] = w[r][c] ? (n == 2 || n == 3) : n == 3;
    }
  return next;
}

int live(const World& w) {
  int n = 0;
  for (const auto& row : w)
    for (bool b : row) n += b;
  return n;
}

std::vector<std::string> rows_of(const World& w, int c0, int c1, int r0, int r1) {
  std::vector<std::string> out;
  for (int r = r0; r <= r1; ++r) {
    std::string row;
    for (int c = c0; c <= c1; ++c) row += w[r][c] ? '*' : '.';
    out.push_back(row);
  }
  return out;
}

}  // namespace lifebench::testing
