// End-to-end: the real program, headless, reads a sample RLE file at the
// name prompt, stamps it, and writes the stamped block back out as
// plaintext and RLE.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/png.h"
#include "support/process.h"
#include "support/reference_life.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text's lines without the "#" and "!" comment lines, ended in CR LF.
std::string without_comments_dos(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#' && line[0] != '!') out += line + "\r\n";
  return out;
}

TEST(EndToEndPatterns, AGunReadFromRleIsStampedAndWrittenInOtherFormats) {
  const fs::path dir = fs::path(LIFEBENCH_TEST_DATA).parent_path().parent_path();
  const fs::path work = fs::path(LIFEBENCH_TEST_OUT) / "e2e_patterns";
  fs::remove_all(work);
  fs::create_directories(work);
  fs::copy(dir / "images", work / "images");
  std::string keys =
      "[P] [B] [D] [R] wait:3 "  // read images/gun.rle: its outline at the cursor, (0, 0)
      "[/] [B] [D] [S] wait:3 "  // stamp it
      "[/] [B] [B] wait:3 "      // drop the stamp block
      "[/] [B] [B] wait:3 ";     // anchor a block at (0, 0)
  for (int i = 0; i < 35; ++i) keys += "[SHIFT-ARROW-RIGHT] ";
  for (int i = 0; i < 8; ++i) keys += "[SHIFT-ARROW-DOWN] ";
  keys += "wait:3 [/] [B] [D] [W] wait:3 [/] [B] [D] [W] wait:3";  // to out.cells, then out.rle
  const std::string snap = (work / "end.png").string();
  const auto r = testing::run_process(LIFEBENCH_BINARY, {"--headless", "--snapshot", snap, "--keys", keys},
                                      "images/gun.rle\nout.cells\nout.rle\n", work.string());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(" using 'images/gun.rle'"), std::string::npos) << r.out;

  Picture p;
  std::string error;
  ASSERT_TRUE(read_png(snap, &p, &error)) << error;
  const auto gun = testing::reference_rle(slurp(work / "images/gun.rle"));
  ASSERT_TRUE(gun);
  testing::ref_world want = testing::ref_empty_world();
  testing::ref_place(want, *gun, 0, 0);
  for (int row = 0; row < 60; ++row)
    for (int c = 0; c < 136; ++c) EXPECT_EQ(p.at(16 + 5 * c, 35 + 5 * row) != 0, want[row][c]) << c << "," << row;

  // The block is the gun's 36 x 9 rectangle, so the files hold the samples'
  // cells, with DOS line ends.
  EXPECT_EQ(slurp(work / "out.cells"), "!Name: out\r\n" + without_comments_dos(slurp(work / "images/gun.cells")));
  EXPECT_EQ(slurp(work / "out.rle"), without_comments_dos(slurp(work / "images/gun.rle")));
}

}  // namespace
}  // namespace lifebench
