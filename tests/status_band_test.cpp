#include "host/window/status_band.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lifebench {
namespace {

const StatusView kStatus{{"generation 1234", "population 567", "rule B3/S23", "speed 60/s", "paused"}, ""};
const std::string kLine = "generation 1234   population 567   rule B3/S23   speed 60/s   paused";  // 68 letters

// The picture (720 x 348 at `scale`) centred in a window, as the window shows it.
BandArea centred(int width, int height, int scale) {
  return {(width - 720 * scale) / 2, (height - 348 * scale) / 2, 720 * scale, 348 * scale};
}

TEST(StatusBand, BelowThePictureAtItsScaleWithTheNoticeUnderIt) {
  // 1600 x 900 at scale 2: the picture at (80, 102), 102 rows below it.
  StatusView said = kStatus;
  said.notice = "saved lifebench-0001.png";
  const BandLayout layout = band_layout(1600, 900, centred(1600, 900, 2), 2, said);
  EXPECT_EQ(layout.scale, 2);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[0].x, 80);
  EXPECT_EQ(layout.lines[0].y, 102 + 696 + 8);
  EXPECT_EQ(layout.lines[0].text, kLine);
  EXPECT_EQ(layout.lines[1].x, 80);
  EXPECT_EQ(layout.lines[1].y, 102 + 696 + 8 + 16 + 8);
  EXPECT_EQ(layout.lines[1].text, "saved lifebench-0001.png");
  const std::vector<BandArea> rects = band_rects(layout);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].width, 68 * 16);
  EXPECT_EQ(rects[0].height, 16);
  // Without a notice, one line where it was.
  const BandLayout quiet = band_layout(1600, 900, centred(1600, 900, 2), 2, kStatus);
  ASSERT_EQ(quiet.lines.size(), 1u);
  EXPECT_EQ(quiet.lines[0].y, layout.lines[0].y);
}

TEST(StatusBand, SmallerLettersWhereTheBandIsLow) {
  // 2400 x 1200 at scale 3: 78 rows below the picture, room for two lines
  // of 24-pixel letters with 12 above each.
  EXPECT_EQ(band_layout(2400, 1200, centred(2400, 1200, 3), 3, kStatus).scale, 3);
  // 1440 x 750 at scale 2: 27 rows below: scale 1 needs 2 x (4 + 8) = 24.
  const BandLayout low = band_layout(1440, 750, centred(1440, 750, 2), 2, kStatus);
  EXPECT_EQ(low.scale, 1);
  ASSERT_EQ(low.lines.size(), 1u);
  EXPECT_EQ(low.lines[0].y, 27 + 696 + 4);
}

TEST(StatusBand, BesideThePictureWhenThereIsNoRoomBelow) {
  // 1860 x 700 at scale 2 leaves 2 rows below the picture and 280 columns
  // right of it.
  const BandLayout side = band_layout(1860, 700, {140, 2, 1440, 696}, 2, kStatus);
  EXPECT_EQ(side.scale, 2);  // "generation 1234" is 15 letters: 240 of 280 - 2 x 8
  ASSERT_EQ(side.lines.size(), 5u);
  for (std::size_t i = 0; i < side.lines.size(); ++i) {
    EXPECT_EQ(side.lines[i].x, 140 + 1440 + 8);
    EXPECT_EQ(side.lines[i].y, 2 + 16 * static_cast<int>(i));
    EXPECT_EQ(side.lines[i].text, kStatus.items[i]);
  }
  // A notice after a blank line, cut to the band's width.
  StatusView said = kStatus;
  said.notice = "cannot write lifebench-0001.png: Permission denied";
  const BandLayout told = band_layout(1860, 700, {140, 2, 1440, 696}, 2, said);
  ASSERT_EQ(told.lines.size(), 6u);
  EXPECT_EQ(told.lines[5].y, 2 + 16 * 6);
  EXPECT_EQ(told.lines[5].text, "cannot write lif");  // 16 letters of 16 pixels in 264
}

TEST(StatusBand, NowhereWithoutRoomOrWithNothingToSay) {
  // The window the picture fills at scale 1, and one as wide as the
  // picture with too little room below.
  EXPECT_EQ(band_layout(720, 350, {0, 1, 720, 348}, 1, kStatus).scale, 0);
  EXPECT_TRUE(band_layout(720, 370, {0, 1, 720, 348}, 1, kStatus).lines.empty());
  EXPECT_EQ(band_layout(1600, 900, centred(1600, 900, 2), 2, StatusView{}).scale, 0);
  // A status line wider than the window at scale 1 goes beside, or nowhere.
  const StatusView wide{{"generation 18446744073709551615", "population 8160", "rule B012345678/S012345678",
                         "speed 1000/s", "paused", "recording"},
                        ""};
  EXPECT_GT(status_line(wide.items).size() * 8, 740u);
  EXPECT_EQ(band_layout(740, 500, {10, 10, 720, 348}, 1, wide).scale, 0);
  EXPECT_EQ(band_layout(740, 500, {10, 10, 720, 348}, 1, kStatus).scale, 1);
}

}  // namespace
}  // namespace lifebench
