// The program in its window under a virtual X server, for what the mouse
// does to the view: the wheel zooms about the pointer, a middle-button drag
// pans. The title tells the view (its origin and zoom).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/window_fixture.h"

namespace lifebench::testing {
namespace {

const std::string kProgram = LIFEBENCH_BINARY;

std::string paused_title(const std::string& view) {
  return "lifebench - generation 0 - population 0 - world 1024x1024 - view " + view + " - paused";
}

class WindowViewTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_FALSE(kProgram.empty()) << "this build has no lifebench program";
  }
  // The wheel turned a notch (button 4 up, 5 down) with the pointer over
  // screen pixel (x, y).
  void wheel(const std::string& window, int x, int y, int button) {
    std::vector<std::string> args = {"windowfocus", "--sync", window};
    const std::vector<std::string> to = pointer_to(window, x, y);
    args.insert(args.end(), to.begin(), to.end());
    args.insert(args.end(), {"click", std::to_string(button)});
    xdo(args);
  }
};

TEST_F(WindowViewTest, TheWheelZoomsAboutThePointerAndAMiddleDragPans) {
  Child program({kProgram, "--world", "1024x1024"}, dir_);
  const std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  type(window, {"p"});  // Pause; the menus close
  ASSERT_EQ(wait_for_title(window, paused_title("0,0 at 5 px a cell")), paused_title("0,0 at 5 px a cell"));
  // Over cell (20, 10): zoomed out to 2 pixels a cell, the cell stays under
  // the pointer, 51 x 26 cells from the view's corner (across, rounded to
  // the origin's eight cells: 992 + 51 = 1043, cell 19).
  wheel(window, 16 + 5 * 20 + 2, 35 + 5 * 10 + 2, 5);
  EXPECT_EQ(wait_for_title(window, paused_title("992,1008 at 2 px a cell")), paused_title("992,1008 at 2 px a cell"));
  wheel(window, 16 + 5 * 20 + 2, 35 + 5 * 10 + 2, 4);
  EXPECT_EQ(wait_for_title(window, paused_title("0,0 at 5 px a cell")), paused_title("0,0 at 5 px a cell"));
  // The middle button dragged 50 pixels up and 80 left: 10 cells down, 16
  // across.
  drag(window, 2, {{300, 200}, {280, 180}, {220, 150}});
  EXPECT_EQ(wait_for_title(window, paused_title("16,10 at 5 px a cell")), paused_title("16,10 at 5 px a cell"));
  // The drag drew nothing: the population in the titles stayed 0.
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
}

}  // namespace
}  // namespace lifebench::testing
