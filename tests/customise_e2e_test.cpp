// The real program, headless: a menu move bound to a key through the Keys
// submenu and pressed while the world runs moves the top-level menu for the
// next visit and leaves nothing on the world.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "capture/png.h"
#include "support/picture_check.h"
#include "support/process.h"

namespace lifebench {
namespace {

using testing::pictures_equal;

std::string out_path(const std::string& name) { return testing::test_output_dir("customise_e2e") + "/" + name; }

// Binds F9 to "assign Hotkey to menu entry's function" (choosing it makes
// it bind its own command), then, with "to the Right" highlighted in "Move
// menu", F8 to moving a menu right; the menus close and the world runs.
const std::string kBindMoveRight =
    "[U] [K] [H] [F9] [SPACE] [/] [U] [M] [M] [ARROW-DOWN] [F9] [F8] [SPACE] [ALT-X] wait:5 ";

// Runs headless with `keys` and answers the picture taken at `snap:` + name.
Picture picture_after(const std::string& keys, const std::string& name) {
  const std::string snap = out_path(name + ".png");
  std::filesystem::remove(snap);
  auto r = testing::run_process(LIFEBENCH_BINARY, {"--headless", "--keys", keys + " snap:" + snap});
  EXPECT_EQ(r.status, 0) << r.err;
  Picture p;
  std::string error;
  EXPECT_TRUE(read_png(snap, &p, error)) << error;
  return p;
}

// The picture with the blinking inside of the cursor's cell (0, 0) dark,
// since runs of different lengths leave the blink in different phases.
Picture without_cursor(Picture p) {
  for (int y = 36; y <= 37; ++y)
    for (int x = 17; x <= 18; ++x) p.pixels[static_cast<std::size_t>(y) * p.width + x] = 0;
  return p;
}

TEST(CustomiseEndToEnd, AMoveHotkeyOutsideTheMenusLeavesNoTraceAndTheMenuOpensMoved) {
  const Picture idle = picture_after(kBindMoveRight + "wait:5", "idle");
  const Picture moved = picture_after(kBindMoveRight + "[F8] [F8] [F8] wait:5 [F8] wait:5", "moved");
  EXPECT_TRUE(pictures_equal(without_cursor(idle), without_cursor(moved))) << "a menu picture stayed on the world";

  const Picture top = picture_after(kBindMoveRight + "[/] wait:2", "top");
  const Picture top_moved = picture_after(kBindMoveRight + "[F8] [F8] [F8] wait:5 [F8] wait:5 [/] wait:2", "top-moved");
  // The entries' boxes, 528 by 17 at (10, 6), now stand 4 pixels further right.
  for (int y = 6; y <= 22; ++y)
    for (int x = 10; x <= 538; ++x)
      ASSERT_EQ(top.at(x, y), top_moved.at(x + 4, y)) << x << "," << y;
}

}  // namespace
}  // namespace lifebench
