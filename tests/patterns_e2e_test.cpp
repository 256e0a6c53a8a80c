// End-to-end: the real program, headless, reads a sample RLE file at the
// name prompt, stamps it, and writes the stamped block back out as
// plaintext and RLE.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "capture/png.h"
#include "support/file_bytes.h"
#include "support/life_world.h"
#include "support/process.h"
#include "support/reference_rle.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;

TEST(EndToEndPatterns, AGunReadFromRleIsStampedAndWrittenInOtherFormats) {
  const fs::path work = fs::path(LIFEBENCH_TEST_OUT) / "e2e_patterns";
  fs::remove_all(work);
  fs::create_directories(work);
  fs::copy(LIFEBENCH_IMAGES, work / "images");
  std::string keys =
      "[P] [B] [D] [R] wait:3 "  // read images/gosper.rle: its outline at the cursor, (0, 0)
      "[/] [B] [D] [S] wait:3 "  // stamp it
      "[/] [B] [B] wait:3 "      // drop the stamp block
      "[/] [B] [B] wait:3 ";     // anchor a block at (0, 0)
  for (int i = 0; i < 35; ++i) keys += "[SHIFT-ARROW-RIGHT] ";
  for (int i = 0; i < 8; ++i) keys += "[SHIFT-ARROW-DOWN] ";
  keys += "wait:3 [/] [B] [D] [W] wait:3 [/] [B] [D] [W] wait:3";  // to out.cells, then out.rle
  const std::string snap = (work / "end.png").string();
  const auto r = testing::run_process(LIFEBENCH_BINARY, {"--headless", "--snapshot", snap, "--keys", keys},
                                      "images/gosper.rle\nout.cells\nout.rle\n", work.string());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(" using 'images/gosper.rle'"), std::string::npos) << r.out;

  Picture p;
  std::string error;
  ASSERT_TRUE(read_png(snap, &p, error)) << error;
  const auto gun = testing::reference_rle(testing::file_bytes(work / "images/gosper.rle"));
  ASSERT_TRUE(gun);
  testing::World want{};
  testing::place(want, *gun, 0, 0);
  EXPECT_EQ(testing::world_in(p), want);

  // The block is the gun's 36 x 9 rectangle, so the files are the samples
  // (which are what the writer makes) but for the plaintext's name.
  std::string cells = testing::file_bytes(work / "images/gosper.cells");
  cells.replace(0, cells.find('\r'), "!Name: out");
  EXPECT_EQ(testing::file_bytes(work / "out.cells"), cells);
  EXPECT_EQ(testing::file_bytes(work / "out.rle"), testing::file_bytes(work / "images/gosper.rle"));
}

// A HighLife file read at the prompt offers its rule; R takes it. The
// replicator stamped at (0, 0) and written back out names the world's rule
// in its header, and twelve steps leave two copies of it on its diagonal,
// across the torus's edges.
TEST(EndToEndPatterns, APatternsRuleTakenWithRRunsTheWorldAndIsWrittenBack) {
  const fs::path work = fs::path(LIFEBENCH_TEST_OUT) / "e2e_patterns_rule";
  fs::remove_all(work);
  fs::create_directories(work);
  const std::string replicator = "x = 5, y = 5, rule = B36/S23:T136,60\r\n2b3o$bo2bo$o3bo$o2bo$3o!\r\n";
  testing::put_file_bytes((work / "replicator.rle").string(), replicator);
  std::string keys =
      "[P] [B] [D] [R] wait:3 [R] wait:3 "  // read it; R takes its rule
      "[/] [B] [D] [S] wait:3 "              // stamp it
      "[/] [B] [B] wait:3 [/] [B] [B] wait:3 ";  // drop the stamp block, anchor one at (0, 0)
  for (int i = 0; i < 4; ++i) keys += "[SHIFT-ARROW-RIGHT] [SHIFT-ARROW-DOWN] ";
  keys += "wait:3 [/] [B] [D] [W] wait:3 [/] [B] [B] wait:3";  // to out.rle; the block dropped
  for (int i = 0; i < 12; ++i) keys += " [/] [S] wait:4";
  const std::string snap = (work / "end.png").string();
  const auto r = testing::run_process(LIFEBENCH_BINARY, {"--headless", "--snapshot", snap, "--keys", keys},
                                      "replicator.rle\nout.rle\n", work.string());
  ASSERT_EQ(r.status, 0) << r.err;

  EXPECT_EQ(testing::file_bytes(work / "out.rle"), "x = 5, y = 5, rule = B36/S23\r\n2b3o$bo2bo$o3bo$o2bo$3o!\r\n");
  Picture p;
  std::string error;
  ASSERT_TRUE(read_png(snap, &p, error)) << error;
  const std::vector<std::string> rows = {"..***", ".*..*", "*...*", "*..*.", "***.."};
  testing::World want{};
  testing::place_rows(want, rows, 134, 58);
  testing::place_rows(want, rows, 2, 2);
  EXPECT_EQ(testing::world_in(p), want);
}

}  // namespace
}  // namespace lifebench
