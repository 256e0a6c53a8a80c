// End-to-end: --world, bad sizes refused as bad command lines, and a seeded
// world larger than the screen seen through the view as the cursor goes
// round its edges and the world runs, checked against a seeding and a Life
// of the test's own over the whole torus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "capture/png.h"
#include "support/picture_check.h"
#include "support/process.h"
#include "support/torus_grid.h"

namespace lifebench {
namespace {

std::string out_path(const std::string& name) { return testing::test_output_dir("world-e2e") + "/" + name; }

testing::ProcessResult run(const std::vector<std::string>& args) {
  return testing::run_process(LIFEBENCH_BINARY, args);
}

TEST(WorldEndToEnd, ABadSizeIsOneLineAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--world", "100x60"}, "--world: '100x60': the width 100 is not a multiple of 8 (96 or 104)"},
      {{"--world=8x4097"}, "--world: '8x4097': the height 4097 is not from 8 to 4096"},
      {{"--world", "big"}, "--world: 'big': not a size W x H"},
      {{"--world"}, "option --world needs a value"},
      {{"--headless", "--world", "0x0"}, "the width 0 is not from 8 to 4096"},
  };
  for (const Case& c : cases) {
    const testing::ProcessResult r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

using testing::grid;

// What seeding from clock `seconds` gives in a `columns` x `rows` world: a
// draw a word, column groups outer and rows inner, the complement drawn.
grid seeded(unsigned seconds, int columns, int rows) {
  std::srand(seconds);
  grid w(static_cast<std::size_t>(rows), std::vector<bool>(static_cast<std::size_t>(columns)));
  for (int g = 0; g < columns / 8; ++g)
    for (int r = 0; r < rows; ++r) {
      const int v = std::rand() & 0xFF;
      for (int b = 0; b < 8; ++b) w[r][8 * g + b] = ((v >> b) & 1) == 0;
    }
  return w;
}

// Whether the picture at `path` shows the 136 x 60 cells of `w` from
// (x, y), round the edges, at 5 pixels a cell.
::testing::AssertionResult view_shows(const std::string& path, const grid& w, int x, int y) {
  Picture p;
  std::string error;
  if (!read_png(path, &p, error)) return ::testing::AssertionFailure() << error;
  const int rows = static_cast<int>(w.size()), columns = static_cast<int>(w[0].size());
  for (int v = 0; v < 60; ++v)
    for (int u = 0; u < 136; ++u)
      if ((p.at(16 + 5 * u, 35 + 5 * v) != 0) != w[(y + v) % rows][(x + u) % columns])
        return ::testing::AssertionFailure() << path << ": view cell " << u << "," << v;
  return ::testing::AssertionSuccess();
}

TEST(WorldEndToEnd, TheViewGoesRoundTheEdgesOfASeededWorldAndShowsItRun) {
  const std::string keys_seed =
      "[P] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER] wait:5";
  const std::string at_start = out_path("seeded.png"), round = out_path("round-the-edges.png"),
                    stepped = out_path("stepped.png");
  for (const auto& p : {at_start, round, stepped}) std::filesystem::remove(p);
  const testing::ProcessResult r =
      run({"--headless", "--world", "1024x512", "--clock", "1000", "--keys",
           keys_seed + " snap:" + at_start + " [SHIFT-ARROW-LEFT] [SHIFT-ARROW-UP] wait:3 snap:" + round +
               " [/] [S] wait:4 snap:" + stepped});
  ASSERT_EQ(r.status, 0) << r.err;
  const grid world = seeded(1000, 1024, 512);
  EXPECT_TRUE(view_shows(at_start, world, 0, 0));
  // Left from column 0 and up from row 0: the cursor at (1023, 511) stands
  // near the view's middle, which starts at (952, 481).
  EXPECT_TRUE(view_shows(round, world, 952, 481));
  EXPECT_TRUE(view_shows(stepped, testing::step_of(world, 1u << 3, (1u << 2) | (1u << 3)), 952, 481));
}

}  // namespace
}  // namespace lifebench
