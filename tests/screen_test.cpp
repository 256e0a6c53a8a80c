/*
 * Draws figures, text and saved images on a one-bit screen of 720 x 348 pixels and checks the
 * pixels that come out. The tests drive the graphics calls, then read single pixels back, count
 * the lit pixels of the whole screen or compare copies of the framebuffer. Screen, drawing colour
 * and fill style are shared state, so a test that draws twice clears in between or paints over the
 * first figure. Outlines and text drawn before a setcolor rely on the starting colour, 15.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/patterns.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

using ScreenTest = testing::PlatformTest;

// getpixel answers 0 or 1, so the sum over the screen is the number of lit pixels.
int lit_pixels() {
  int n = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) n += getpixel(x, y);
  return n;
}

std::vector<std::uint8_t> snapshot() { return {framebuffer(), framebuffer() + kScreenBytes}; }

TEST_F(ScreenTest, StartsDarkWithGraphicsOnAndTheScreenSize) {
  EXPECT_TRUE(graphics_on());
  EXPECT_EQ(lit_pixels(), 0);
  EXPECT_EQ(getmaxx(), 719);
  EXPECT_EQ(getmaxy(), 347);
  EXPECT_EQ(getcolor(), 15);
}

TEST_F(ScreenTest, RectangleIsAnOutlineWithBothCornersInEitherOrder) {
  setcolor(15);
  rectangle(696, 335, 14, 33);
  auto reversed = snapshot();
  clearviewport();
  rectangle(14, 33, 696, 335);
  EXPECT_EQ(snapshot(), reversed);
  EXPECT_EQ(getpixel(14, 33), 1);
  EXPECT_EQ(getpixel(696, 335), 1);
  EXPECT_EQ(getpixel(14, 335), 1);
  EXPECT_EQ(getpixel(696, 33), 1);
  EXPECT_EQ(getpixel(15, 34), 0);
  // Two full rows of 683 pixels and two sides of 301, the corners counted in the rows: 1968.
  EXPECT_EQ(lit_pixels(), 2 * (696 - 14 + 1) + 2 * (335 - 33 - 1));
}

// Small outlines take a faster path; they must be the same outlines.
TEST_F(ScreenTest, SmallOutlinesAtEveryByteOffsetAreExact) {
  // Sixteen left edges cover each bit position twice, and up to 11 columns reach over three bytes:
  // from 703 the outline runs to 713, through bytes 87, 88 and 89 of a row. Colour 0 is tried on a
  // lit background, where an erasing outline shows.
  for (int colour : {15, 0})
    for (int left = 700; left < 716; ++left)
      for (int w = 0; w <= 10; ++w)
        for (int h = 0; h <= 4; ++h) {
          setfillstyle(1, colour ? 0 : 15);
          bar(0, 0, 719, 347);
          setcolor(colour);
          const int right = std::min(left + w, 719), top = 343 - h, bottom = 347;
          rectangle(right, bottom, left, top);
          for (int y = 336; y <= 347; ++y)
            for (int x = 690; x <= 719; ++x) {
              bool on_outline = x >= left && x <= right && y >= top && y <= bottom &&
                                (x == left || x == right || y == top || y == bottom);
              // With colour 15 the outline is 1 and the rest 0; with colour 0 it is the reverse.
              ASSERT_EQ(getpixel(x, y), on_outline == (colour != 0) ? 1 : 0)
                  << "colour " << colour << " left " << left << " w " << w << " h " << h << " at " << x << "," << y;
            }
        }
}

TEST_F(ScreenTest, DegenerateFiguresDrawOnePixel) {
  rectangle(100, 100, 100, 100);
  EXPECT_EQ(lit_pixels(), 1);
  clearviewport();
  setfillstyle(1, 15);
  bar(7, 9, 7, 9);
  EXPECT_EQ(lit_pixels(), 1);
  EXPECT_EQ(getpixel(7, 9), 1);
}

TEST_F(ScreenTest, ColourZeroErases) {
  rectangle(10, 10, 20, 20);
  setcolor(0);
  rectangle(20, 20, 10, 10);
  EXPECT_EQ(lit_pixels(), 0);
}

TEST_F(ScreenTest, DrawingIsClippedToTheScreen) {
  rectangle(-5, -5, 800, 400);  // all four sides off the screen
  EXPECT_EQ(lit_pixels(), 0);
  rectangle(-5, 10, 5, 20);  // left side off, the rest on
  EXPECT_EQ(getpixel(0, 10), 1);
  EXPECT_EQ(getpixel(5, 15), 1);
  // Columns 0 to 5 of the top and bottom rows, then rows 11 to 19 of the right side; the left side
  // is dropped, not moved to column 0.
  EXPECT_EQ(lit_pixels(), 6 + 6 + 9);
  clearviewport();
  setfillstyle(1, 15);
  bar(710, 340, 900, 900);
  EXPECT_EQ(lit_pixels(), 10 * 8);
  clearviewport();
  putpixel(-1, 0, 15);
  putpixel(720, 0, 15);
  putpixel(0, 348, 15);
  EXPECT_EQ(lit_pixels(), 0);
  outtextxy(716, 0, "AB");  // only part of the A lands on the screen
  EXPECT_GT(lit_pixels(), 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 716; ++x) ASSERT_EQ(getpixel(x, y), 0);
}

TEST_F(ScreenTest, BarFillsWithThePatternAnchoredToTheScreenGrid) {
  for (int pattern = 0; pattern < kFillPatterns; ++pattern) {
    clearviewport();
    setfillstyle(pattern, 15);
    bar(3, 5, 60, 40);
    const FillPattern& p = fill_pattern(pattern);
    // Pattern rows go by y % 8 and the highest bit is the leftmost pixel, both counted from the
    // screen's origin and not from the bar's corner: pixel (3, 5) is bit 4 of byte 5.
    for (int y = 5; y <= 40; ++y)
      for (int x = 3; x <= 60; ++x)
        ASSERT_EQ(getpixel(x, y), (p[y % 8] >> (7 - x % 8)) & 1) << "pattern " << pattern << " at " << x << "," << y;
    EXPECT_EQ(getpixel(2, 5), 0);
    EXPECT_EQ(getpixel(61, 40), 0);
  }
}

TEST_F(ScreenTest, BarOverwritesWhatIsBeneath) {
  setfillstyle(1, 15);
  bar(0, 0, 50, 50);
  setfillstyle(0, 0);
  bar(10, 10, 20, 20);
  EXPECT_EQ(getpixel(15, 15), 0);
  EXPECT_EQ(getpixel(9, 15), 1);
  setfillstyle(1, 0);  // solid in colour 0 is dark too
  bar(30, 30, 40, 40);
  EXPECT_EQ(getpixel(35, 35), 0);
}

TEST_F(ScreenTest, FillStylesTwelveToFourteenKeepTheStyleInForce) {
  for (int style : {12, 13, 14}) {
    clearviewport();
    // Style 7 is set first, so its hatch in the bar shows that the second call changed nothing.
    setfillstyle(7, 7);
    setfillstyle(style, style);
    bar(0, 0, 15, 15);
    const FillPattern& hatch = fill_pattern(7);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(getpixel(x, y), (hatch[y % 8] >> (7 - x % 8)) & 1);
  }
}

TEST_F(ScreenTest, PatternsAreDistinct) {
  for (int a = 0; a < kFillPatterns; ++a)
    for (int b = a + 1; b < kFillPatterns; ++b) EXPECT_NE(fill_pattern(a), fill_pattern(b)) << a << " and " << b;
}

TEST_F(ScreenTest, TextIsEightByEightAndDrawnInTheColour) {
  EXPECT_EQ(textwidth("Press '?' for help."), 8 * 19);
  EXPECT_EQ(textheight("x"), 8);
  EXPECT_EQ(textwidth(""), 0);
  outtextxy(100, 50, "H");
  int lit = 0;
  for (int y = 50; y < 58; ++y)
    for (int x = 100; x < 108; ++x) lit += getpixel(x, y);
  EXPECT_GT(lit, 8);
  EXPECT_EQ(lit_pixels(), lit);  // nothing outside its cell
  setcolor(0);
  outtextxy(100, 50, "H");
  EXPECT_EQ(lit_pixels(), 0);
}

TEST_F(ScreenTest, SaveAndRestoreLeavesTheScreenAsBefore) {
  setfillstyle(9, 9);
  bar(0, 0, 719, 347);
  outtextxy(30, 30, "lifebench");
  auto before = snapshot();
  std::vector<std::uint8_t> image(imagesize(13, 7, 301, 99));
  getimage(13, 7, 301, 99, image.data());
  setfillstyle(0, 0);
  bar(0, 0, 719, 347);
  putimage(13, 7, image.data(), 0);
  // Both side edges lie inside a byte: column 13 is bit 2 of byte 1 in its row of the copy, since
  // the leftmost pixel is the highest bit.
  for (int y = 7; y <= 99; ++y)
    for (int x = 13; x <= 301; ++x)
      ASSERT_EQ(getpixel(x, y), (before[y * kScreenStride + x / 8] >> (7 - x % 8)) & 1);
  // Columns 12 and 302 share bytes with the image's edges, and restoring must leave them dark.
  EXPECT_EQ(getpixel(12, 50), 0);
  EXPECT_EQ(getpixel(302, 50), 0);
}

TEST_F(ScreenTest, SavedRectanglesAreClippedToTheScreen) {
  // Sixteen bytes plus the rows times the row width rounded up to whole bytes, after clipping: 20
  // pixels take 3 bytes, 8 rows make 24, and the size is 40.
  EXPECT_EQ(imagesize(0, 0, 719, 347), 16u + 90u * 348u);  // fits a 16-bit allocation
  EXPECT_EQ(imagesize(700, 340, 800, 400), 16u + 3u * 8u);  // 20 x 8 pixels
  EXPECT_EQ(imagesize(5, 5, 5, 5), 17u);
  putpixel(719, 347, 15);
  std::vector<std::uint8_t> image(imagesize(700, 340, 800, 400));
  getimage(700, 340, 800, 400, image.data());
  clearviewport();
  putimage(700, 340, image.data(), 0);
  EXPECT_EQ(getpixel(719, 347), 1);
}

TEST_F(ScreenTest, ARectangleCutAtTheTopLeftComesBackInPlace) {
  putpixel(20, 5, 15);
  putpixel(0, 0, 15);
  std::vector<std::uint8_t> image(imagesize(-10, -3, 50, 10));
  getimage(50, 10, -10, -3, image.data());  // corners in either order
  clearviewport();
  // putimage gets the uncut corner, so the cut has to be accounted for: with the clipped image put
  // at that corner as it stands, the pixel from (20, 5) would land at (10, 2).
  putimage(-10, -3, image.data(), 0);
  EXPECT_EQ(getpixel(20, 5), 1);
  EXPECT_EQ(getpixel(0, 0), 1);
  EXPECT_EQ(lit_pixels(), 2);
}

TEST_F(ScreenTest, GenerationMovesWhenTheScreenChanges) {
  auto g = framebuffer_generation();
  putpixel(1, 1, 15);
  EXPECT_GT(framebuffer_generation(), g);
}

TEST_F(ScreenTest, CloseKeepsThePictureAndInitClearsIt) {
  putpixel(3, 3, 15);
  closegraph();
  EXPECT_FALSE(graphics_on());
  EXPECT_EQ(getpixel(3, 3), 1);
  int driver = 0, mode = 0;
  initgraph(&driver, &mode, "D:\\TC");
  EXPECT_EQ(driver, kGraphicsDriver);
  EXPECT_TRUE(graphics_on());
  EXPECT_EQ(getpixel(3, 3), 0);
}

}  // namespace
}  // namespace lifebench
