// Stamp files end to end: the real program, headless, with file names typed
// on its standard input, writing and reading stamp files in a directory of
// the test's own. Files and worlds are checked against the test's own Life
// computation and its own reading of the format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "capture/png.h"
#include "support/life_world.h"
#include "support/picture_check.h"
#include "support/process.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;
using testing::World;

const std::string kSeedPaused =
    "[P] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER] wait:5";
const std::string kWrite = " [/] [B] [D] [W] wait:3";
const std::string kRead = " [/] [B] [D] [R] wait:3";
const std::string kStamp = " [/] [B] [D] [S] wait:3";

// A fresh directory for one test, where the program runs.
std::string fresh_dir(const std::string& name) {
  const std::string dir = testing::test_output_dir("stamp-e2e-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The cursor hotkeys that move it by (dc, dr), then polls for the cursor
// update.
std::string moves(int dc, int dr) {
  std::string keys;
  for (int i = 0; i < std::abs(dc); ++i) keys += dc > 0 ? " [SHIFT-ARROW-RIGHT]" : " [SHIFT-ARROW-LEFT]";
  for (int i = 0; i < std::abs(dr); ++i) keys += dr > 0 ? " [SHIFT-ARROW-DOWN]" : " [SHIFT-ARROW-UP]";
  return keys + " wait:2";
}

World world_at(const std::string& png) {
  Picture p;
  std::string error;
  EXPECT_TRUE(read_png(png, &p, error)) << error;
  return testing::world_in(p);
}

struct ProgramRun {
  testing::ProcessResult result;
  World world{};  // from the picture at the end
};

// Runs the program headless in `dir` with `keys` and `names` on standard
// input; answers what it printed and the world it shows at the end.
ProgramRun run_in(const std::string& dir, const std::string& keys, const std::string& names,
           const std::vector<std::string>& extra = {}) {
  const std::string snap = dir + "/end.png";
  fs::remove(snap);
  std::vector<std::string> args = {"--headless", "--snapshot", snap, "--keys", keys};
  args.insert(args.end(), extra.begin(), extra.end());
  ProgramRun run;
  run.result = testing::run_process(LIFEBENCH_BINARY, args, names, dir);
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  run.world = world_at(snap);
  return run;
}

// The stamp file of the world's rectangle (c0, r0)..(c1, r1), as the
// format describes it: header, rows of '*' and '.', CR LF line ends.
std::string stamp_text(const World& w, int c0, int r0, int c1, int r1) {
  std::string text = std::to_string(c1 - c0 + 1) + " " + std::to_string(r1 - r0 + 1) + "\r\n";
  for (const std::string& row : testing::rows_of(w, c0, c1, r0, r1)) text += row + "\r\n";
  return text;
}

// `w` with the cells of rows (of '.' and '*') set from (c, r) on.
World with_cells(World w, int c, int r, const std::vector<std::string>& rows) {
  for (std::size_t j = 0; j < rows.size(); ++j)
    for (std::size_t i = 0; i < rows[j].size(); ++i) w[r + j][c + i] = rows[j][i] == '*';
  return w;
}

TEST(StampEndToEnd, TheWholeWorldWrittenAsABlockIsTheWorldByteForByte) {
  const std::string dir = fresh_dir("whole");
  // Seeded and paused, two generations on; the block from (0, 0) to the
  // cursor at (135, 59) (one step left and up from the origin wraps there).
  const std::string keys = kSeedPaused + " [/] [S] wait:4 [/] [S] wait:4 [/] [B] [B]" + moves(-1, -1) + kWrite;
  const ProgramRun run = run_in(dir, keys, "world.stp\n", {"--clock", "1000"});
  const World expected = testing::life_step(testing::life_step(testing::seeded(1000)));
  const std::string text = contents(dir + "/world.stp");
  ASSERT_EQ(text.substr(0, 8), "136 60\r\n");
  EXPECT_EQ(text, stamp_text(expected, 0, 0, 135, 59));
  EXPECT_EQ(run.world, expected);  // writing changes no cell
  // No images directory here: the listing says so above the prompt.
  EXPECT_EQ(run.result.out, "File not found\n\n\n\nEnter the base file name: \n using 'world.stp'\n\n");
}

TEST(StampEndToEnd, AStampReadBackLandsAtTheCursorAsOftenAsWanted) {
  const std::string dir = fresh_dir("roundtrip");
  const std::string snaps[] = {dir + "/at-7-4.png", dir + "/at-20-30-once.png", dir + "/at-20-30-twice.png",
                               dir + "/at-origin.png"};
  // The block (0, 0)..(7, 4) of a seeded world is written and read back;
  // the stamp block then hangs from the cursor at (7, 4).
  std::string keys = kSeedPaused + " [/] [B] [B]" + moves(7, 4) + kWrite + kRead + kStamp + " snap:" + snaps[0];
  keys += moves(13, 26) + kStamp + " snap:" + snaps[1] + kStamp + " snap:" + snaps[2];
  keys += moves(-20, -30) + kStamp + " snap:" + snaps[3];
  const ProgramRun run = run_in(dir, keys, "blk.stp\nblk.stp\n", {"--clock", "1000"});

  const World seeded = testing::seeded(1000);
  const std::vector<std::string> block = testing::rows_of(seeded, 0, 7, 0, 4);
  EXPECT_EQ(contents(dir + "/blk.stp"), stamp_text(seeded, 0, 0, 7, 4));
  const World at_7_4 = with_cells(seeded, 7, 4, block);
  EXPECT_EQ(world_at(snaps[0]), at_7_4);
  const World at_20_30 = with_cells(at_7_4, 20, 30, block);
  EXPECT_EQ(world_at(snaps[1]), at_20_30);
  EXPECT_EQ(world_at(snaps[2]), at_20_30);  // twice is once
  // At its former top-left cell the stamp puts back what it was taken from.
  const World at_origin = with_cells(at_20_30, 0, 0, block);
  EXPECT_EQ(world_at(snaps[3]), at_origin);
  EXPECT_EQ(run.world, at_origin);
  EXPECT_NE(at_origin, seeded);  // the stamps did change the world
}

TEST(StampEndToEnd, MalformedRowsGiveTheCellsTheFormatDescribes) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> cells;  // the world at (3, 2) on, all else empty
  };
  const std::vector<Case> cases = {
      {"well formed", "3 3\r\n.*.\r\n..*\r\n***\r\n", {".*.", "..*", "***"}},
      // The short row's line break is a live cell; the next line's '.' ends
      // the row; every cell after is live.
      {"row one too short", "3 3\r\n.*\r\n..*\r\n...\r\n", {".**", "***", "***"}},
      {"row one too long", "3 3\r\n.*..\r\n..*\r\n...\r\n", {".*.", "***", "***"}},
      // The blank ends the header; the line break is the first cell.
      {"blank after the height", "3 3 \r\n.*.\r\n..*\r\n...\r\n", {"*.*", "***", "***"}},
      {"no final line break", "3 3\r\n.*.\r\n..*\r\n***", {".*.", "..*", "***"}},
      {"LF-only file", "3 3\n.*.\n..*\n***\n", {".*.", "..*", "***"}},
      {"a Ctrl-Z ends the file", "3 2\r\n*.*\r\n.*.\r\n\x1a***\r\n", {"*.*", ".*.", "..."}},
  };
  const std::string dir = fresh_dir("malformed");
  for (const Case& c : cases) {
    std::ofstream(dir + "/case.stp", std::ios::binary) << c.text;
    const ProgramRun run = run_in(dir, "[P]" + moves(3, 2) + kRead + kStamp, "case.stp\n");
    World expected{};
    expected = with_cells(expected, 3, 2, c.cells);
    EXPECT_EQ(testing::rows_of(run.world, 3, 5, 2, 4), c.cells) << c.what;
    EXPECT_EQ(run.world, expected) << c.what;
  }
}

}  // namespace
}  // namespace lifebench
