/*
 * Feeds button presses, moves and releases to a PointerDrag and checks the exact order of clicks,
 * strokes, pans and zooms that comes out. The drag passes its results to a ProgramRequests, whose
 * deliver() calls the targets the fixture has installed. Those targets write each call as a short
 * text into one shared list, and delivered() joins the list into the string a test compares.
 */
#include "host/window/pointer_drag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lifebench {
namespace {

// At namespace scope, so that the targets, lambdas without captures, can write to it.
std::vector<std::string> seen;

std::string joined() {
  std::string out;
  for (const std::string& s : seen) out += (out.empty() ? "" : ", ") + s;
  return out;
}

// Each test gets its own requests and drag. The targets are set through free functions and are not
// part of the fixture, so TearDown has to reset them.
class PointerDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seen.clear();
    set_click_target([](int x, int y) { seen.push_back("click " + std::to_string(x) + " " + std::to_string(y)); });
    set_pointer_target([](const PointerEvent& e) {
      const char* kind = e.kind == PointerEvent::Kind::press ? "press" : e.kind == PointerEvent::Kind::move ? "move" : "release";
      seen.push_back(std::string(kind) + " " + std::to_string(e.x) + " " + std::to_string(e.y) + (e.marking ? " marking" : ""));
    });
    set_view_targets({[](int x, int y, int steps) {
                        seen.push_back("zoom " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(steps));
                      },
                      [](int dx, int dy) { seen.push_back("pan " + std::to_string(dx) + " " + std::to_string(dy)); }});
  }
  void TearDown() override { reset_program_link(); }
  // Empties the list after reading it, so a second call in the same test returns only what came
  // since the first.
  std::string delivered() {
    requests.deliver();
    const std::string out = joined();
    seen.clear();
    return out;
  }
  ProgramRequests requests;
  // Built from requests, which must therefore stay declared before it.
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
  // Marking is settled at the press: move and release are told nothing of shift, yet both come out
  // marking. The click is still sent, unlike with the right button.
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
  // A second button during a drag adds neither click nor stroke, and its release leaves the left
  // drag held.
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
  // The cancel has already sent the release, at 9 9, so the real one finds no drag and adds
  // nothing.
  drag.release(MouseButton::right, 1, 1);
  EXPECT_EQ(delivered(), "press 3 3 marking, move 9 9 marking, release 9 9 marking");
}

TEST_F(PointerDragTest, TheMiddleButtonPansByThePixelsMovedAndIsNoClickNorStroke) {
  drag.press(MouseButton::middle, 100, 100, false, false);  // off the screen: nothing
  drag.move(90, 90);
  EXPECT_EQ(delivered(), "");
  drag.press(MouseButton::middle, 100, 100, true, true);
  drag.move(100, 100);
  // A pan is the difference from the last position: 97 - 100 and 104 - 100 give -3 4. The move
  // before it stayed on the same pixel and gives none.
  drag.move(97, 104);
  drag.press(MouseButton::left, 97, 104, false, true);  // no drag while it pans
  drag.move(-20, 500);  // beyond the screen too
  drag.release(MouseButton::left, -20, 500);
  EXPECT_TRUE(drag.panning());
  // The release pans by what is left, from -20 to -18, before the drag ends.
  drag.release(MouseButton::middle, -18, 500);
  EXPECT_FALSE(drag.held());
  requests.zoom_at(5, 6, -2);
  EXPECT_EQ(delivered(), "pan -3 4, pan -117 396, pan 2 0, zoom 5 6 -2");
  // A cancelled pan just ends.
  drag.press(MouseButton::middle, 1, 1, false, true);
  drag.cancel();
  drag.move(5, 5);
  EXPECT_EQ(delivered(), "");
}

}  // namespace
}  // namespace lifebench
