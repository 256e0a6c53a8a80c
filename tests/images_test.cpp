// The sample stamps in images/: each (and its RLE and plaintext forms,
// where given) is exactly what the program's own writer makes of its
// pattern, reads cleanly, and behaves as the pattern
// should under a Life computation of the test's own on an unbounded plane
// (period and displacement; the gun's output, the R-pentomino's end).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cells/blocks.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/stampfile.h"
#include "cells/formats/stampformat.h"
#include "platform/textfile.h"
#include "support/picture_check.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;

using Cell = std::pair<int, int>;  // (column, row)
using Cells = std::set<Cell>;

Cells life(const Cells& s) {
  std::map<Cell, int> n;
  for (const auto& [x, y] : s)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx || dy) ++n[{x + dx, y + dy}];
  Cells next;
  for (const auto& [c, k] : n)
    if (k == 3 || (k == 2 && s.count(c))) next.insert(c);
  return next;
}

// The cells moved so that the smallest column and row are 0, and the move.
std::pair<Cells, Cell> normalised(const Cells& s) {
  int mx = s.begin()->first, my = s.begin()->second;
  for (const auto& [x, y] : s) mx = std::min(mx, x), my = std::min(my, y);
  Cells out;
  for (const auto& [x, y] : s) out.insert({x - mx, y - my});
  return {out, {mx, my}};
}

Cells inside(const Cells& s, int width, int height) {
  Cells out;
  for (const auto& c : s)
    if (c.first >= 0 && c.first < width && c.second >= 0 && c.second < height) out.insert(c);
  return out;
}

// A sample as the program reads it: every cell read, no row gone wrong.
struct Sample {
  int width = 0, height = 0;
  Cells cells;
  std::vector<std::string> rows;
};

Sample read_sample(const std::string& name) {
  Sample s;
  std::string error;
  const auto text = read_dos_text(std::string(LIFEBENCH_IMAGES) + "/" + name, kStampFileLimit, error);
  EXPECT_TRUE(text.has_value()) << error;
  if (!text) return s;
  const auto header = parse_stamp_header(*text, error);
  EXPECT_TRUE(header.has_value()) << name << ": " << error;
  if (!header) return s;
  s.width = header->width;
  s.height = header->height;
  const stamp_cells cells = read_stamp_cells(*text, *header, header->width, header->height);
  EXPECT_EQ(cells.failed_row, -1) << name;
  for (int r = 0; r < cells.rows; ++r) {
    std::string row;
    for (int c = 0; c < cells.columns; ++c) {
      EXPECT_NE(cells.at(c, r), stamp_cell::unread) << name << " ends early";
      if (cells.at(c, r) == stamp_cell::live) s.cells.insert({c, r});
      row += cells.at(c, r) == stamp_cell::live ? '*' : '.';
    }
    s.rows.push_back(row);
  }
  return s;
}

struct Periodic {
  const char* name;
  int period;
  int dx, dy;  // displacement per period
};

const std::vector<Periodic> kPeriodic = {
    {"block", 1, 0, 0},    {"beehive", 1, 0, 0},  {"loaf", 1, 0, 0},     {"boat", 1, 0, 0},
    {"blinker", 2, 0, 0},  {"toad", 2, 0, 0},     {"beacon", 2, 0, 0},   {"pulsar", 3, 0, 0},
    {"pentadec", 15, 0, 0}, {"glider", 4, 1, 1}, {"lwss", 4, -2, 0},
};
constexpr const char* kGun = "gosper";
constexpr const char* kMethuselah = "rpento";

TEST(Images, EachSampleHasItsPeriodAndDisplacement) {
  for (const Periodic& p : kPeriodic) {
    const Sample s = read_sample(p.name);
    ASSERT_FALSE(s.cells.empty()) << p.name;
    const auto [shape, at] = normalised(s.cells);
    Cells t = s.cells;
    int period = 0;
    Cell moved{};
    for (int g = 1; g <= 60 && period == 0; ++g) {
      t = life(t);
      ASSERT_FALSE(t.empty()) << p.name << " dies at generation " << g;
      const auto [now, where] = normalised(t);
      if (now == shape) period = g, moved = {where.first - at.first, where.second - at.second};
    }
    EXPECT_EQ(period, p.period) << p.name;
    EXPECT_EQ(moved, (Cell{p.dx, p.dy})) << p.name;
  }
}

TEST(Images, TheGunRepeatsEvery30GenerationsAndAddsAGlider) {
  const Sample s = read_sample(kGun);
  ASSERT_EQ(s.width, 36);
  ASSERT_EQ(s.height, 9);
  std::vector<Cells> gens{s.cells};
  for (int g = 1; g <= 150; ++g) gens.push_back(life(gens.back()));
  for (int g = 0; g + 30 <= 150; g += 30) {
    EXPECT_EQ(inside(gens[g + 30], 36, 9), inside(gens[g], 36, 9)) << g;
    EXPECT_EQ(gens[g + 30].size(), gens[g].size() + 5) << g;  // one more glider
  }
  // What left the gun's box by generation 30 is a glider: 5 cells that
  // keep their shape and move one diagonal step in 4 generations.
  Cells out = gens[30];
  for (const auto& c : inside(gens[30], 36, 9)) out.erase(c);
  const auto [glider, at] = normalised(out);
  EXPECT_EQ(glider.size(), 5u);
  Cells g4 = out;
  for (int g = 0; g < 4; ++g) g4 = life(g4);
  const auto [after, at4] = normalised(g4);
  EXPECT_EQ(after, glider);
  EXPECT_EQ(std::abs(at4.first - at.first), 1);
  EXPECT_EQ(std::abs(at4.second - at.second), 1);
}

TEST(Images, TheRPentominoSettlesAtGeneration1103With116Cells) {
  Cells t = read_sample(kMethuselah).cells;
  ASSERT_EQ(t.size(), 5u);
  std::size_t before = 0;
  for (int g = 1; g <= 1103; ++g) {
    before = t.size();
    t = life(t);
  }
  EXPECT_EQ(t.size(), 116u);
  EXPECT_NE(before, 116u);  // generation 1102 still differs
  // From then on nothing but the six gliders moves: the population stays.
  for (int g = 0; g < 8; ++g) {
    t = life(t);
    EXPECT_EQ(t.size(), 116u);
  }
}

TEST(Images, EachSampleIsWhatTheProgramWritesForItsPattern) {
  std::vector<std::string> names;
  for (const Periodic& p : kPeriodic) names.push_back(p.name);
  names.push_back(kGun);
  names.push_back(kMethuselah);
  // A few are also given in the pattern formats of other Life programs.
  for (const std::string name : {"glider", "lwss", "pulsar", "gosper"}) {
    names.push_back(name + ".rle");
    names.push_back(name + ".cells");
  }
  // Every file in images/ is one of the checked samples.
  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(LIFEBENCH_IMAGES)) files.insert(e.path().filename().string());
  EXPECT_EQ(files, std::set<std::string>(names.begin(), names.end()));

  const std::string out = testing::test_output_dir("images-written");
  for (const std::string& name : names) {
    const Sample s = read_sample(fs::path(name).stem().string());  // the cells of the stamp sample
    testing::start_platform();
    for (const auto& [c, r] : s.cells) set_cell(c, r, true);
    m_beginblk(nullptr);  // anchored at the cursor, (0, 0)
    curX = static_cast<std::int16_t>(s.width - 1);
    curY = static_cast<std::int16_t>(s.height - 1);
    updpointer();
    std::string error;
    ASSERT_TRUE(write_block_file(out + "/" + name, error)) << error;
    std::ifstream written(out + "/" + name, std::ios::binary), sample(std::string(LIFEBENCH_IMAGES) + "/" + name,
                                                                     std::ios::binary);
    std::ostringstream a, b;
    a << written.rdbuf();
    b << sample.rdbuf();
    EXPECT_EQ(a.str(), b.str()) << name;
    m_unblock(nullptr);
  }
}

}  // namespace
}  // namespace lifebench
