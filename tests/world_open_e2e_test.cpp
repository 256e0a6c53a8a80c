// End-to-end: patterns that say their size. Opened (on the command line or
// pasted), an RLE whose rule names a torus offers that world in a pad, and a
// pattern larger than the world offers one that holds it; W switches to an
// empty world of that size (its undo history and generations gone), any
// other key keeps the world. A block written as RLE outside the system's
// world names its torus; a stamp file of a whole large world is written and
// read back; a zoomed-out view of a large pattern.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "capture/png.h"
#include "support/file_bytes.h"
#include "support/picture_check.h"
#include "support/process.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;
using cells = std::set<std::pair<int, int>>;

class WorldOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = fs::path(testing::test_output_dir(std::string("world-open-") +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(work_);
    fs::create_directories(work_);
  }
  testing::ProcessResult run(std::vector<std::string> args, const std::string& keys, const std::string& typed = "") {
    args.insert(args.begin(), {"--headless", "--clipboard", clip(), "--keys", keys});
    return testing::run_process(LIFEBENCH_BINARY, args, typed, work_.string());
  }
  std::string path(const std::string& name) const { return (work_ / name).string(); }
  std::string clip() const { return path("clip.rle"); }
  Picture picture(const std::string& name) {
    Picture p;
    std::string error;
    EXPECT_TRUE(read_png(path(name), &p, error)) << error;
    return p;
  }
  fs::path work_;
};

// The header line of an RLE text, and its live cells.
std::string header_of(const std::string& rle) { return rle.substr(0, rle.find('\n')); }

cells cells_of(const std::string& rle) {
  cells out;
  int x = 0, y = 0, n = 0;
  for (char c : rle.substr(rle.find('\n') + 1)) {
    if (c >= '0' && c <= '9') {
      n = 10 * n + (c - '0');
      continue;
    }
    const int k = n ? n : 1;
    n = 0;
    if (c == '!') break;
    if (c == '$') {
      y += k;
      x = 0;
    } else if (c == 'b') {
      x += k;
    } else if (c == 'o') {
      for (int i = 0; i < k; ++i) out.insert({x + i, y});
      x += k;
    }
  }
  return out;
}

// A glider at (c, r) and a block at (c2, r2), as RLE of the given size.
std::string two_things(int width, int height, const std::string& rule) {
  std::string rle = "x = " + std::to_string(width) + ", y = " + std::to_string(height) + ", rule = " + rule + "\n";
  rle += "bo$2bo$3o" + std::to_string(height - 4) + "$" + std::to_string(width - 2) + "b2o$" +
         std::to_string(width - 2) + "b2o!\n";
  return rle;
}

const std::string kMarkAndCopy = " do:mark-world wait:2 do:copy wait:2";

TEST_F(WorldOpen, ATorusNamedOnTheCommandLineIsOfferedAndWSwitchesToIt) {
  testing::put_file_bytes(path("torus.rle"), two_things(72, 48, "B3/S23:T72,48"));
  // W: the world becomes the torus, the pattern fills it from its corner.
  auto r = run({path("torus.rle")}, "snap:" + path("pad.png") + " [W] wait:2 [P] wait:2 snap:" + path("switched.png") + kMarkAndCopy);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string copied = testing::file_bytes(clip());
  EXPECT_EQ(header_of(copied), "x = 72, y = 48, rule = B3/S23:T72,48");
  EXPECT_EQ(cells_of(copied), (cells{{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {70, 46}, {71, 46}, {70, 47}, {71, 47}}));
  const Picture pad = picture("pad.png"), switched = picture("switched.png");
  EXPECT_EQ(pad.at(696, 335), 1) << "the pad is shown over the system's world";
  EXPECT_EQ(switched.at(16 + 5 * 72, 35 + 5 * 48), 1) << "the rim hugs the 72 x 48 world";
  EXPECT_EQ(switched.at(696, 335), 0);
  // Another key keeps the world: the pattern is stamped there, centred.
  r = run({path("torus.rle")}, "[a] wait:2 [P] wait:2" + kMarkAndCopy);
  ASSERT_EQ(r.status, 0) << r.err;
  copied = testing::file_bytes(clip());
  EXPECT_EQ(header_of(copied), "x = 136, y = 60, rule = B3/S23");
  EXPECT_EQ(cells_of(copied).count({32 + 1, 6 + 0}), 1u);  // the glider's first cell, (136 - 72) / 2 across
  // Opened in a world of that size already, nothing is asked.
  r = run({"--world", "72x48", path("torus.rle")}, "[P] wait:2" + kMarkAndCopy);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(header_of(testing::file_bytes(clip())), "x = 72, y = 48, rule = B3/S23:T72,48");
}

TEST_F(WorldOpen, APatternLargerThanTheWorldIsOfferedRoomRoundIt) {
  testing::put_file_bytes(path("wide.rle"), two_things(300, 100, "B3/S23"));
  auto r = run({path("wide.rle")}, "[W] wait:2 [P] wait:2" + kMarkAndCopy);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string copied = testing::file_bytes(clip());
  // 300 + 150 rounded up to a multiple of 8, 100 + 50; the pattern centred.
  EXPECT_EQ(header_of(copied), "x = 456, y = 150, rule = B3/S23:T456,150");
  EXPECT_EQ(cells_of(copied).size(), 9u);
  EXPECT_EQ(cells_of(copied).count({78 + 298, 25 + 98}), 1u);
  // Kept, its middle is stamped and said.
  r = run({path("wide.rle")}, "[a] wait:2 snap:" + path("kept.png") + " [a] wait:2 [P] wait:2" + kMarkAndCopy);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(header_of(testing::file_bytes(clip())), "x = 136, y = 60, rule = B3/S23");
}

TEST_F(WorldOpen, APastedTorusSwitchesTheWorldAndForgetsTheOldOnesUndo) {
  testing::put_file_bytes(clip(), two_things(40, 24, "B3/S23:T40,24"));
  // Seeded first, so that there is a change to undo in the old world.
  const std::string seed = "[P] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER] wait:3";
  // Undone twice: the paste goes, and nothing of the seeded world comes
  // back; redone, the paste is there again.
  const std::string paste = testing::file_bytes(clip());
  auto r = run({"--clock", "9"}, seed + " do:paste wait:3 [W] wait:3 do:place wait:3 do:undo wait:3 do:undo wait:3" + kMarkAndCopy);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string copied = testing::file_bytes(clip());
  EXPECT_EQ(header_of(copied), "x = 40, y = 24, rule = B3/S23:T40,24");
  EXPECT_EQ(cells_of(copied), cells{});
  testing::put_file_bytes(clip(), paste);
  r = run({"--clock", "9"},
          seed + " do:paste wait:3 [W] wait:3 do:place wait:3 do:undo wait:3 do:undo wait:3 do:redo wait:3" + kMarkAndCopy);
  ASSERT_EQ(r.status, 0) << r.err;
  copied = testing::file_bytes(clip());
  EXPECT_EQ(cells_of(copied), (cells{{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {38, 22}, {39, 22}, {38, 23}, {39, 23}}));
}

TEST_F(WorldOpen, AStampFileOfAWholeLargeWorldIsWrittenAndReadBack) {
  // A seeded 1024 x 512 world marked whole and written as a stamp file; read
  // back into another run's world of that size and stamped at its top-left
  // cell, it is the same world.
  const std::string seed = "[P] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER] wait:3";
  auto r = run({"--world", "1024x512", "--clock", "33"},
               seed + " do:mark-world wait:2 [/] [B] [D] [W] wait:3" + kMarkAndCopy, "whole.stp\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string seeded = testing::file_bytes(clip());
  ASSERT_EQ(header_of(seeded), "x = 1024, y = 512, rule = B3/S23:T1024,512");
  const std::string stamp = testing::file_bytes(path("whole.stp"));
  ASSERT_EQ(stamp.substr(0, stamp.find('\n')), "1024 512\r");
  EXPECT_EQ(stamp.size(), std::string("1024 512\r\n").size() + 512 * (1024 + 2));
  r = run({"--world", "1024x512"}, "[P] wait:2 [/] [B] [D] [R] wait:3 [/] [B] [D] [S] wait:3" + kMarkAndCopy,
          "whole.stp\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(cells_of(testing::file_bytes(clip())), cells_of(seeded));
}

TEST_F(WorldOpen, AZoomedOutViewOfALargePatternMatchesItsPicture) {
  // Golly's lightspeed bubble, 600 x 136 cells on a torus of its size,
  // opened in that torus (fitted: all of it at 1 pixel a cell, placed, not
  // in hand) and run 100 generations, then seen at 2 pixels a cell (a part
  // of it round the cursor) and at 1 again.
  const fs::path bubble = "/usr/share/golly/Patterns/Life/Bounded-Grids/lightspeed-bubble.rle";
  if (!fs::exists(bubble)) GTEST_SKIP() << bubble << " is not installed";
  auto r = run({"--generations", "100", bubble.string()}, "[W] wait:2 [P] wait:2 do:zoom-in wait:2 snap:" +
                                                              path("zoom2.png") + " do:zoom-out wait:2 snap:" +
                                                              path("zoom1.png"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(testing::matches_reference("world_bubble_zoomed_2", picture("zoom2.png")));
  EXPECT_TRUE(testing::matches_reference("world_bubble_zoomed_1", picture("zoom1.png")));
}

// A screen pixel inside view cell (u, w) at 5 pixels a cell.
std::string at_view_cell(int u, int w) { return std::to_string(17 + 5 * u) + "," + std::to_string(36 + 5 * w); }

TEST_F(WorldOpen, ThePencilMarkingAndATurnGoRoundTheEdgeAsTheViewShowsIt) {
  // In a 256 x 128 world the cursor moved left from column 0 takes the view
  // round the edge: it shows columns 184 .. 255, then 0 .. 63.
  const std::string keys = "[P] wait:2 [SHIFT-ARROW-LEFT] wait:3";
  // A stroke from column 250 to column 5 across the edge, on row 10.
  const std::string stroke = " press:" + at_view_cell(66, 10) + " move:" + at_view_cell(77, 10) + " release:" +
                             at_view_cell(77, 10) + " wait:2";
  auto r = run({"--world", "256x128"}, keys + stroke + kMarkAndCopy);
  ASSERT_EQ(r.status, 0) << r.err;
  cells want;
  for (int c = 250; c < 256 + 6; ++c) want.insert({c % 256, 10});
  EXPECT_EQ(cells_of(testing::file_bytes(clip())), want);
  // A block marked from column 244 to column 8 across the edge, rows 8 to
  // 12, copied: 21 columns, the stroke in its middle row.
  const std::string mark = " mark-press:" + at_view_cell(60, 8) + " mark-move:" + at_view_cell(80, 12) +
                           " mark-release:" + at_view_cell(80, 12) + " wait:2";
  r = run({"--world", "256x128"}, keys + stroke + mark + " do:copy wait:2");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string block = testing::file_bytes(clip());
  EXPECT_EQ(header_of(block), "x = 21, y = 5, rule = B3/S23:T256,128");
  want.clear();
  for (int c = 6; c < 18; ++c) want.insert({c, 2});
  EXPECT_EQ(cells_of(block), want);
  // Turned a quarter right in place, round the edge: 5 x 21 from column 252,
  // rows 0 to 20; the row becomes the middle column, its left end at the top.
  r = run({"--world", "256x128"}, keys + stroke + mark + " do:rotate-right wait:2" + kMarkAndCopy);
  ASSERT_EQ(r.status, 0) << r.err;
  want.clear();
  for (int row = 6; row < 18; ++row) want.insert({254, row});
  EXPECT_EQ(cells_of(testing::file_bytes(clip())), want);
}

}  // namespace
}  // namespace lifebench
