// Text boxes, backdrops and text pads: exact geometry, restoring the screen
// bit for bit, and the text pad's placement, key reading and long texts.
#include "menu/pads.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "capture/png.h"
#include "platform/screen.h"
#include "support/picture_check.h"
#include "support/menu_fixture.h"
#include "support/pad_picture.h"

namespace lifebench {
namespace {

using testing::pad_picture;
using testing::pictures_equal;
using testing::shots;

class PadsTest : public ::testing::Test {
 protected:
  // SetUp has already started the menus with no keys; a test that needs keys calls this again from
  // its body, which also redraws the background before any picture is taken.
  void start(const std::string& keys) {
    testing::start_menus(keys);
    // A background in which every change shows: cross-hatch and a diagonal.
    setfillstyle(8, 15);
    bar(0, 0, getmaxx(), getmaxy());
    // One dark pixel per row, two columns further right each time, so a piece of background put
    // back in the wrong place does not match.
    for (int i = 0; i < 340; ++i) putpixel(i * 2, i, 0);
  }
  void SetUp() override { start(""); }
  void TearDown() override { testing::stop_menus(); }
};

TEST_F(PadsTest, BoxTextClearsItsInsideAndOutlinesAndWritesTheText) {
  // The text alone, on a dark screen, for comparison.
  clearviewport();
  setcolor(15);
  // The text stands 4 right of and 4 below the corner (20, 30) given to boxtext, so the two
  // pictures can be compared pixel by pixel at the same coordinates.
  outtextxy(24, 34, "AB");
  const Picture text_only = screen_picture();

  setfillstyle(1, 15);
  bar(0, 0, getmaxx(), getmaxy());
  // The drawing colour is set dark on a fully lit screen, so a lit outline and a final colour of
  // 15 can only come from boxtext itself.
  setcolor(0);
  boxtext(20, 30, "AB");  // 2 characters: 24 by 16, from (20, 30) to (44, 46)
  EXPECT_EQ(getcolor(), 15);
  for (int x = 20; x <= 44; ++x) {
    EXPECT_EQ(getpixel(x, 30), 1) << x;
    EXPECT_EQ(getpixel(x, 46), 1) << x;
  }
  for (int y = 30; y <= 46; ++y) {
    EXPECT_EQ(getpixel(20, y), 1) << y;
    EXPECT_EQ(getpixel(44, y), 1) << y;
  }
  // Inside: exactly the text, the rest cleared.
  for (int y = 31; y <= 45; ++y)
    for (int x = 21; x <= 43; ++x) EXPECT_EQ(getpixel(x, y), text_only.at(x, y)) << x << "," << y;
  // Outside: untouched.
  EXPECT_EQ(getpixel(45, 38), 1);
  EXPECT_EQ(getpixel(19, 38), 1);
  EXPECT_EQ(getpixel(30, 47), 1);
  EXPECT_EQ(getpixel(30, 29), 1);
}

// The position and size are those of the content; the bar drawn behind it is larger, and the test
// works out its edges from these.
struct FootpadCase {
  int x, y, w, h, style;
};

void PrintTo(const FootpadCase& c, std::ostream* os) {
  *os << "(" << c.x << ", " << c.y << ") size " << c.w << "x" << c.h << " style " << c.style;
}

class FootpadGeometry : public PadsTest, public ::testing::WithParamInterface<FootpadCase> {};

TEST_P(FootpadGeometry, DrawsWithinItsRectangleAndRestoresTheScreenExactly) {
  const FootpadCase c = GetParam();
  // The bar starts 10 left of and 6 above the content but is clamped at 0, while its right and
  // bottom edges come from the unclamped position. For (4, 2) size 24 x 16 it covers columns 0 to
  // 37 and rows 0 to 23.
  const int left = c.x - 10 < 0 ? 0 : c.x - 10, top = c.y - 6 < 0 ? 0 : c.y - 6;
  const int right = c.x + c.w + 9, bottom = c.y + c.h + 5;
  const Picture before = screen_picture();

  void* mem = make_footpad(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y),
                           static_cast<std::int16_t>(c.w), static_cast<std::int16_t>(c.h),
                           static_cast<std::int16_t>(c.style));
  ASSERT_NE(mem, nullptr);
  // A solid lit fill needs a dark outline to be seen; the patterned styles get a lit one.
  const int outline = c.style == 1 ? 0 : 1;
  for (int y = 0; y <= getmaxy(); ++y) {
    for (int x = 0; x <= getmaxx(); ++x) {
      // When the right edge falls left of the screen this holds nowhere: for x = -154, w = 144 the
      // right edge is -1 and the left is 0, so the whole screen must be unchanged. At x = -153
      // both are 0, which leaves one column.
      const bool in_bar = x >= left && x <= right && y >= top && y <= bottom;
      // The outline begins one pixel inside the bar's left and top edges but lies on its right and
      // bottom edges, so the first column and row show the fill alone.
      const bool on_outline = in_bar && x >= left + 1 && y >= top + 1 &&
                              (x == left + 1 || x == right || y == top + 1 || y == bottom);
      if (!in_bar) {
        // ASSERT stops at the first wrong pixel; an EXPECT could report hundreds of thousands.
        ASSERT_EQ(getpixel(x, y), before.at(x, y)) << "outside the bar at " << x << "," << y;
      } else if (on_outline) {
        ASSERT_EQ(getpixel(x, y), outline) << "outline at " << x << "," << y;
      } else if (c.style == 1) {
        // Only the solid fill has a known value at each pixel; inside a patterned bar nothing but
        // the outline is checked.
        ASSERT_EQ(getpixel(x, y), 1) << "solid fill at " << x << "," << y;
      }
    }
  }

  // The saved rectangle reaches one column and one row beyond the bar.
  putpixel(right + 1, bottom, 1 - before.at(right + 1, bottom));
  putpixel(right, bottom + 1, 1 - before.at(right, bottom + 1));
  // This pixel is one column too far to be saved, so undo_footpad must leave it changed; the two
  // above must be put back.
  putpixel(right + 2, bottom, 1 - before.at(right + 2, bottom));
  undo_footpad(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y), mem);
  Picture after = screen_picture();
  EXPECT_NE(after.at(right + 2, bottom), before.at(right + 2, bottom)) << "restored beyond the saved rectangle";
  // The pixel that was rightly left changed is set back in the copy, so one comparison covers the
  // rest of the screen.
  after.pixels[static_cast<std::size_t>(bottom) * after.width + right + 2] = before.at(right + 2, bottom);
  EXPECT_TRUE(pictures_equal(before, after));
}

INSTANTIATE_TEST_SUITE_P(Cases, FootpadGeometry,
                         ::testing::Values(FootpadCase{100, 50, 40, 16, 1},   // solid, dark outline
                                           FootpadCase{100, 50, 40, 16, 9},   // pattern, lit outline
                                           FootpadCase{4, 2, 24, 16, 1},      // clamped at 0, 0
                                           FootpadCase{300, 200, 0, 0, 1},    // no content
                                           FootpadCase{640, 300, 60, 32, 5},
                                           FootpadCase{-153, 50, 144, 16, 9},    // a bar one column wide
                                           FootpadCase{-154, 50, 144, 16, 9}));  // saved, nothing drawn

TEST_F(PadsTest, UndoFootpadWithNoImageChangesNothing) {
  const Picture before = screen_picture();
  undo_footpad(100, 100, nullptr);
  EXPECT_TRUE(pictures_equal(before, screen_picture()));
}

// The position asked for, and the one where the pad must appear.
struct PlaceCase {
  int x, y, shown_x, shown_y;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }

class PadPlacement : public PadsTest, public ::testing::WithParamInterface<PlaceCase> {};

// The limits are tested on both sides: 612 + 96 + 11 = 719 still fits, while 613 sends the pad to
// x = 10. Likewise y = 324 stays and 325 goes to 6, and each direction is pulled back on its own.
TEST_P(PadPlacement, IsPulledBackAtTheRightAndBottomEdgesAndRemovesItself) {
  const PlaceCase c = GetParam();
  start("wait:1 [a]");
  const Picture before = screen_picture();
  const Picture expected = pad_picture(c.shown_x, c.shown_y, "Press a key", 1);

  padtext(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y), "Press a key", 1);
  ASSERT_EQ(shots().size(), 1u);
  // The shot was taken while the pad waited for its key, so it shows the pad; the live screen is
  // compared afterwards, when the pad must be gone.
  EXPECT_TRUE(pictures_equal(expected, shots()[0]));
  EXPECT_TRUE(pictures_equal(before, screen_picture()));
  EXPECT_EQ(the_key, lkeyof('a'));
}

// "Press a key" is 96 by 16: at x 600 it would need 600 + 96 + 11 > 719.
INSTANTIATE_TEST_SUITE_P(Cases, PadPlacement,
                         ::testing::Values(PlaceCase{50, 150, 50, 150}, PlaceCase{612, 150, 612, 150},
                                           PlaceCase{613, 150, 10, 150}, PlaceCase{50, 324, 50, 324},
                                           PlaceCase{50, 325, 50, 6}, PlaceCase{700, 340, 10, 6}));

TEST_F(PadsTest, StyleZeroReadsTheRawKeyAndOtherStylesPlayItsBinding) {
  // Two presses, one for each pad below: the same key has to give F2 under style 0 and its binding
  // under style 1.
  start("[F2] [F2]");
  const std::int32_t f2 = lkeyofname("[F2]");
  ASSERT_EQ(def_fkey(KEY_ESC, "[F2]", "<KEY-ESC>"), 1);
  padtext(50, 50, "Which key should become <ESCAPE>?", 0);
  EXPECT_EQ(the_key, f2);
  // The raw read must not have started playing the binding.
  EXPECT_EQ(keys_ptr, 0);
  padtext(50, 50, "Confirm", 1);
  EXPECT_EQ(the_key, KEY_ESC);
}

// The pad is first pulled back to x = 10 and only then cut, so the full width counts: 86
// characters end at 10 + 688 + 8 + 11 = 717, and 87 would need 725.
TEST_F(PadsTest, TextTooWideForTheScreenIsCutToTheLongestBeginningThatFits) {
  // At x = 10 a pad of n characters needs 10 + 8n + 8 + 11 <= 719: n <= 86.
  const std::string text(100, 'W');
  start("wait:1 [ENTER]");
  const Picture before = screen_picture();
  const Picture expected = pad_picture(10, 100, text.substr(0, 86), 8);
  padtext(200, 100, text.c_str(), 8);
  ASSERT_EQ(shots().size(), 1u);
  EXPECT_TRUE(pictures_equal(expected, shots()[0]));
  // The box's right border stands at 10 + 86 * 8 + 8; the backdrop ends at 715.
  EXPECT_EQ(shots()[0].at(706, 108), 1);
  // Column 717 is the first beyond the backdrop and the one extra column saved with it, so it must
  // show the background even while the pad is up.
  for (int y = 0; y < 140; ++y) EXPECT_EQ(shots()[0].at(717, y), before.at(717, y)) << y;
  EXPECT_TRUE(pictures_equal(before, screen_picture()));
}

}  // namespace
}  // namespace lifebench
