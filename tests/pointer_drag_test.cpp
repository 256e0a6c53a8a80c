#include "host/window/pointer_drag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lifebench {
namespace {

std::vector<std::string> seen;

std::string joined() {
  std::string out;
  for (const std::string& s : seen) out += (out.empty() ? "" : ", ") + s;
  return out;
}

class PointerDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seen.clear();
    set_click_target([](int x, int y) { seen.push_back("click " + std::to_string(x) + " " + std::to_string(y)); });
    set_pointer_target([](const PointerEvent& e) {
      const char* kind = e.kind == PointerEvent::Kind::press ? "press" : e.kind == PointerEvent::Kind::move ? "move" : "release";
      seen.push_back(std::string(kind) + " " + std::to_string(e.x) + " " + std::to_string(e.y) + (e.marking ? " marking" : ""));
    });
  }
  void TearDown() override { reset_program_link(); }
  std::string delivered() {
    requests.deliver();
    const std::string out = joined();
    seen.clear();
    return out;
  }
  ProgramRequests requests;
  PointerDrag drag{requests};
};

TEST_F(PointerDragTest, TheLeftButtonClicksAndDrawsTheRightOrShiftMarks) {
  drag.press(MouseButton::left, 10, 20, false, true);
  drag.move(11, 20);
  drag.move(11, 20);  // the same pixel: no move
  drag.move(-5, 400);  // beyond the screen
  drag.release(MouseButton::left, -5, 400);
  EXPECT_EQ(delivered(), "click 10 20, press 10 20, move 11 20, move -5 400, release -5 400");
  drag.press(MouseButton::right, 1, 2, false, true);
  drag.release(MouseButton::right, 3, 4);
  EXPECT_EQ(delivered(), "press 1 2 marking, release 3 4 marking");
  drag.press(MouseButton::left, 5, 6, true, true);
  drag.move(7, 8);
  drag.release(MouseButton::left, 7, 8);
  EXPECT_EQ(delivered(), "click 5 6, press 5 6 marking, move 7 8 marking, release 7 8 marking");
}

TEST_F(PointerDragTest, OnlyTheButtonThatStartedADragEndsItAndOthersAreNothing) {
  drag.move(1, 1);  // no drag
  drag.press(MouseButton::other, 1, 1, false, true);
  drag.press(MouseButton::left, 2, 2, false, false);  // off the graphics screen
  drag.release(MouseButton::left, 2, 2);
  EXPECT_EQ(delivered(), "");
  drag.press(MouseButton::left, 3, 3, false, true);
  drag.press(MouseButton::right, 4, 4, false, true);
  drag.release(MouseButton::right, 4, 4);
  EXPECT_TRUE(drag.held());
  drag.release(MouseButton::left, 5, 5);
  EXPECT_FALSE(drag.held());
  EXPECT_EQ(delivered(), "click 3 3, press 3 3, release 5 5");
}

TEST_F(PointerDragTest, ACancelledDragIsReleasedWhereThePointerWasLast) {
  drag.cancel();
  drag.press(MouseButton::right, 3, 3, false, true);
  drag.move(9, 9);
  drag.cancel();
  drag.release(MouseButton::right, 1, 1);
  EXPECT_EQ(delivered(), "press 3 3 marking, move 9 9 marking, release 9 9 marking");
}

}  // namespace
}  // namespace lifebench
