// Opening a pattern (cells/opening.h): stamped at once, centred, held as
// the stamp in hand at the cursor, the middle of a larger one kept and
// said; and the same reading for a file and for bytes in hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cells/view/display.h"
#include "cells/opening.h"
#include "cells/engine/plane.h"
#include "cells/stampfile.h"
#include "support/picture_check.h"
#include "support/plane_view.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;
using testing::world_rows;

class Opening : public testing::PlatformTest {};

TEST_F(Opening, APatternIsStampedCentredAndStaysInHandAtTheCursor) {
  std::string error;
  const std::optional<stamp_source> s = read_bytes_to_open("#N r\r\nx = 3, y = 3\r\nb2o$2o$bo!\r\n", "test", error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(open_stamp(*s), "");
  EXPECT_EQ(world_rows(66, 68, 28, 30), ".**\n**.\n.*.\n");  // (136 - 3) / 2, (60 - 3) / 2
  EXPECT_EQ(oldX, 66);
  EXPECT_EQ(oldY, 28);
  EXPECT_EQ(blockon, 2);
  EXPECT_EQ(blockX, 1 - 3);
  // Stamped again elsewhere from memory: no file is behind it.
  EXPECT_TRUE(filnam.empty());
  curX = 10;
  curY = 10;
  updpointer();
  enterblk();
  EXPECT_EQ(world_rows(10, 12, 10, 12), ".**\n**.\n.*.\n");
}

TEST_F(Opening, ALargerPatternKeepsItsMiddleAtTheTopLeftAndSaysSo) {
  EXPECT_EQ(kept_part_note(960, 981), "960 x 981: its middle 136 x 60 kept");
  EXPECT_EQ(kept_part_note(200, 10), "200 x 10: its middle 136 x 10 kept");
  EXPECT_EQ(kept_part_note(136, 60), "");
  // 140 x 2, whose middle is columns 2 to 137: live at columns 0 to 3 and
  // 139 of row 0 and at column 2 of row 1.
  std::string error;
  const std::optional<stamp_source> s = read_bytes_to_open("x = 140, y = 2\n4o135bo$2bo!\n", "test", error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(open_stamp(*s), "140 x 2: its middle 136 x 2 kept");
  EXPECT_EQ(oldX, 0);
  EXPECT_EQ(oldY, 29);
  EXPECT_EQ(world_rows(0, 2, 29, 30), "**.\n*..\n");
  EXPECT_EQ(world_rows(135, 135, 29, 29), ".\n");
  EXPECT_EQ(blockX, 1 - 136);
}

TEST_F(Opening, AFileAndBytesInHandAreReadAlikeAndRefusedWithTheirName) {
  const fs::path dir = testing::test_output_dir("opening");
  fs::create_directories(dir);
  const std::string name = (dir / "bad.rle").string();
  std::ofstream(name) << "x = 3, y = 3\nbo$2bo$3o?\n";
  std::string from_file, from_bytes;
  EXPECT_FALSE(read_file_to_open(name, from_file));
  EXPECT_FALSE(read_bytes_to_open("x = 3, y = 3\nbo$2bo$3o?\n", "the clipboard", from_bytes));
  EXPECT_EQ(from_file, name + ": line 2: unexpected character '?'");
  EXPECT_EQ(from_bytes, "the clipboard: line 2: unexpected character '?'");
  EXPECT_FALSE(read_bytes_to_open("", "the clipboard", from_bytes));
  EXPECT_EQ(from_bytes.rfind("the clipboard: not a stamp", 0), 0u) << from_bytes;
}

}  // namespace
}  // namespace lifebench
