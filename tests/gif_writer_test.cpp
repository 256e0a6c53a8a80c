// The GIF writer and the screen recorder, checked through the tests' own
// decoder (support/gif_decode.h).
#include "capture/gif_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/screen.h"
#include "capture/screen_recorder.h"
#include "support/file_bytes.h"
#include "support/gif_decode.h"
#include "support/picture_check.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

std::string out_path(const std::string& name) { return testing::test_output_dir("gif") + "/" + name; }

Picture blank(int w, int h) {
  Picture p;
  p.width = w;
  p.height = h;
  p.pixels.assign(static_cast<std::size_t>(w) * h, 0);
  return p;
}

// Takes its picture by value, so calls can be nested and the picture passed in stays as it was.
// The position is not checked against the size.
Picture with(Picture p, int x, int y, std::uint8_t v = 1) {
  p.pixels[static_cast<std::size_t>(y) * p.width + x] = v;
  return p;
}

TEST(ChangedRect, BoundsEveryDifferingPixel) {
  const Picture a = blank(10, 6);
  EXPECT_TRUE(changed_rect(a, a).empty());
  // The two changed pixels lie at opposite corners, (7,1) and (2,4), so each edge of the rectangle
  // has to come from the right one of them.
  const Picture b = with(with(a, 7, 1), 2, 4);
  const PixelRect r = changed_rect(a, b);
  EXPECT_EQ(r.left, 2);
  // All four edges are inclusive: the rectangle is right - left + 1 = 6 pixels wide and bottom -
  // top + 1 = 4 high.
  EXPECT_EQ(r.right, 7);
  EXPECT_EQ(r.top, 1);
  EXPECT_EQ(r.bottom, 4);
  const PixelRect corner = changed_rect(a, with(a, 9, 5));
  EXPECT_EQ(corner.left, 9);
  EXPECT_EQ(corner.top, 5);
  EXPECT_EQ(corner.right, 9);
  EXPECT_EQ(corner.bottom, 5);
}

TEST(GifWriter, WritesALoopingTwoColourFileWhoseFramesShowWhatWasAdded) {
  const std::string path = out_path("frames.gif");
  // A file left by an earlier run would make the check before close fail.
  std::filesystem::remove(path);
  const Picture f0 = with(blank(40, 20), 0, 0);
  const Picture f1 = with(with(f0, 30, 12), 31, 12);
  const Picture f2 = with(f1, 0, 0, 0);  // a pixel goes dark again
  const Picture f3 = f2;                 // nothing changes
  GifWriter w;
  std::string error;
  ASSERT_TRUE(w.open(path, 40, 20, 1, error)) << error;
  int delay = 3;
  // The delays run 3, 4, 5, 6, so a delay stored with the wrong frame shows up below.
  for (const Picture* f : {&f0, &f1, &f2, &f3}) ASSERT_TRUE(w.add(*f, delay++, error)) << error;
  EXPECT_FALSE(std::filesystem::exists(path)) << "the file is in place before it is complete";
  ASSERT_TRUE(w.close(error)) << error;
  EXPECT_FALSE(testing::temporary_left(path));

  const testing::GifFile gif = testing::decoded_gif(path);
  EXPECT_EQ(gif.signature, "GIF89a");
  EXPECT_EQ(gif.width, 40);
  EXPECT_EQ(gif.height, 20);
  EXPECT_TRUE(gif.loops);
  // In a GIF's looping extension a count of 0 means repeat without end.
  EXPECT_EQ(gif.loop_count, 0);
  ASSERT_EQ(gif.frames.size(), 4u);
  int expected_delay = 3;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(gif.frames[i].delay_cs, expected_delay++);
    // Disposal 0 or 1 leaves a frame's pixels standing. Later frames store just a part of the
    // picture and rely on the rest still being there.
    EXPECT_LE(gif.frames[i].disposal, 1) << "frames must stay under the ones after them";
  }
  EXPECT_TRUE(testing::pictures_equal(f0, gif.frames[0].shown));
  EXPECT_TRUE(testing::pictures_equal(f1, gif.frames[1].shown));
  EXPECT_TRUE(testing::pictures_equal(f2, gif.frames[2].shown));
  EXPECT_TRUE(testing::pictures_equal(f3, gif.frames[3].shown));
  // Later frames store only the changed rectangle.
  EXPECT_EQ(gif.frames[0].width, 40);
  // f1 differs from f0 at (30,12) and (31,12), which makes a rectangle of 2 x 1.
  EXPECT_EQ(gif.frames[1].left, 30);
  EXPECT_EQ(gif.frames[1].top, 12);
  EXPECT_EQ(gif.frames[1].width, 2);
  EXPECT_EQ(gif.frames[1].height, 1);
  // With nothing changed the rectangle is empty, yet the frame is still written, as a single
  // pixel, so that its delay is not lost.
  EXPECT_EQ(gif.frames[3].width * gif.frames[3].height, 1);
}

TEST(GifWriter, ScalesEveryPixelToASquare) {
  const std::string path = out_path("scaled.gif");
  const Picture f0 = with(blank(8, 4), 1, 2);
  const Picture f1 = with(f0, 6, 3);
  GifWriter w;
  std::string error;
  ASSERT_TRUE(w.open(path, 8, 4, 3, error)) << error;
  ASSERT_TRUE(w.add(f0, 5, error) && w.add(f1, 5, error) && w.close(error)) << error;
  const testing::GifFile gif = testing::decoded_gif(path);
  EXPECT_EQ(gif.width, 24);
  EXPECT_EQ(gif.height, 12);
  ASSERT_EQ(gif.frames.size(), 2u);
  // The one changed pixel is (6,3); at scale 3 its square starts at 6 * 3 = 18 across and 3 * 3 =
  // 9 down.
  EXPECT_EQ(gif.frames[1].left, 18);
  EXPECT_EQ(gif.frames[1].top, 9);
  // The decoder's picture after frame 1 also holds what frame 0 drew, so the loop checks both
  // frames' pixels.
  const Picture& shown = gif.frames[1].shown;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 24; ++x) ASSERT_EQ(shown.at(x, y), f1.at(x / 3, y / 3)) << x << "," << y;
}

// Noise, of which LZW finds few repeats: many codes, and many widths.
Picture noise(int w, int h, std::mt19937& rng) {
  Picture p = blank(w, h);
  for (auto& v : p.pixels) v = static_cast<std::uint8_t>(rng() & 1);
  return p;
}

// The compressed codes of every width, the code table filled and cleared
// over and over, and the end code after images of every length up to a few
// hundred pixels, in each of which the code table stands at another count:
// every frame decodes to what was added.
TEST(GifWriter, FramesOfAnyLengthAndNoiseDecodeToWhatWasAdded) {
  // A fixed seed gives the same pictures on every run, so a failing length can be reproduced.
  std::mt19937 rng(23);
  const std::string path = out_path("lengths.gif");
  for (int n = 1; n <= 300; ++n) {
    const Picture f0 = noise(n, 1, rng);
    Picture f1 = noise(n, 1, rng);
    // Flipping the first pixel makes the two rows differ for certain; at n = 1 two random rows
    // would be equal half the time.
    f1.pixels[0] = static_cast<std::uint8_t>(f0.pixels[0] ^ 1);  // the whole row changed
    GifWriter w;
    std::string error;
    ASSERT_TRUE(w.open(path, n, 1, 1, error) && w.add(f0, 5, error) && w.add(f1, 5, error) && w.close(error))
        << error;
    const testing::GifFile gif = testing::decoded_gif(path);
    ASSERT_EQ(gif.frames.size(), 2u) << n;
    ASSERT_TRUE(testing::pictures_equal(f0, gif.frames[0].shown)) << n;
    ASSERT_TRUE(testing::pictures_equal(f1, gif.frames[1].shown)) << n;
  }
  for (int scale : {1, 2}) {
    const Picture big0 = noise(kScreenWidth, kScreenHeight, rng);
    Picture big1 = big0;
    // Steps of 1 to 7 pixels, starting at pixel 0, scatter the changes over the whole screen, so
    // the second frame's rectangle is large and noisy too.
    for (std::size_t i = 0; i < big1.pixels.size(); i += 1 + rng() % 7) big1.pixels[i] ^= 1;
    GifWriter w;
    std::string error;
    ASSERT_TRUE(w.open(path, kScreenWidth, kScreenHeight, scale, error) && w.add(big0, 5, error) &&
                w.add(big1, 5, error) && w.close(error))
        << error;
    const testing::GifFile gif = testing::decoded_gif(path);
    ASSERT_EQ(gif.frames.size(), 2u);
    // Checking the second frame is enough to cover both, because unflipped pixels may come from
    // either.
    const Picture& shown = gif.frames[1].shown;
    for (int y = 0; y < kScreenHeight * scale; ++y)
      for (int x = 0; x < kScreenWidth * scale; ++x)
        ASSERT_EQ(shown.at(x, y), big1.at(x / scale, y / scale)) << "scale " << scale << " at " << x << "," << y;
  }
}

TEST(GifWriter, AFileThatCannotBeMadeOrHasNoFrameLeavesNothing) {
  GifWriter w;
  std::string error;
  EXPECT_FALSE(w.open("/no/such/dir/x.gif", 8, 4, 1, error));
  // Searching backwards from position 0 can match only there, so this tests for a prefix; the
  // system's own reason may follow it.
  EXPECT_EQ(error.rfind("cannot write /no/such/dir/x.gif: ", 0), 0u) << error;

  const std::string path = out_path("empty.gif");
  std::filesystem::remove(path);
  // The same writer is opened again after its failed open, which must leave it usable.
  ASSERT_TRUE(w.open(path, 8, 4, 1, error)) << error;
  EXPECT_FALSE(w.close(error));
  EXPECT_NE(error.find("no frame"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(testing::temporary_left(path));

  {  // the reason shows the name's control characters escaped
    // The name holds a real escape byte, which a terminal would obey if the message were printed
    // raw. The expected text has the four characters \x1B in its place.
    const std::string odd = out_path("odd\x1b[2J.gif");
    ASSERT_TRUE(w.open(odd, 8, 4, 1, error)) << error;
    EXPECT_FALSE(w.close(error));
    EXPECT_EQ(error.rfind("cannot write " + out_path("odd\\x1B[2J.gif") + ": ", 0), 0u) << error;
  }

  {  // abandoned while open
    // Leaving the block destroys the writer without a close. Its destructor has to drop the
    // temporary file, even though a frame was added.
    GifWriter abandoned;
    ASSERT_TRUE(abandoned.open(path, 8, 4, 1, error)) << error;
    ASSERT_TRUE(abandoned.add(blank(8, 4), 5, error)) << error;
  }
  EXPECT_FALSE(testing::temporary_left(path));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(GifWriter, AFailedRecordingKeepsTheFileThatWasThere) {
  const std::string path = out_path("kept.gif");
  std::filesystem::remove(path);
  GifWriter w;
  std::string error;
  ASSERT_TRUE(w.open(path, 8, 4, 1, error) && w.add(blank(8, 4), 5, error) && w.close(error)) << error;
  const auto size = std::filesystem::file_size(path);
  // Opening the same path again must not touch the finished file; only a successful close may
  // replace it.
  ASSERT_TRUE(w.open(path, 8, 4, 1, error)) << error;
  EXPECT_FALSE(w.close(error));  // no frame: fails
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), size);
}

class ScreenRecorderTest : public testing::PlatformTest {};

TEST_F(ScreenRecorderTest, KeepsAFrameOnlyWhenTheScreenChangedWithDelaysFromTheTimes) {
  const std::string path = out_path("recorder.gif");
  ScreenRecorder rec;
  std::string error;
  // The delay argument of 0 asks for delays taken from the times given to offer and stop, which
  // are in milliseconds.
  ASSERT_TRUE(rec.start(path, 1, 0, error)) << error;
  ASSERT_TRUE(rec.offer(1000, error));  // the dark screen
  ASSERT_TRUE(rec.offer(1100, error));  // unchanged: no frame
  putpixel(3, 4, 15);
  ASSERT_TRUE(rec.offer(1250, error));
  putpixel(3, 4, 0);
  putpixel(3, 4, 15);  // drawn again, the same picture
  ASSERT_TRUE(rec.offer(1252, error));
  putpixel(700, 340, 15);
  ASSERT_TRUE(rec.offer(1255, error));  // a hundredth later: lengthened to the minimum
  // The dark screen and the two new pixels make three frames. A frame's delay is known only when
  // the next one is kept or the recording stops.
  EXPECT_EQ(rec.frames(), 3);
  ASSERT_TRUE(rec.stop(1500, error)) << error;
  EXPECT_FALSE(rec.recording());

  const testing::GifFile gif = testing::decoded_gif(path);
  ASSERT_EQ(gif.frames.size(), 3u);
  // Shown from 1000 to 1250: 250 ms, or 25 hundredths. The unchanged offer at 1100 does not split
  // it.
  EXPECT_EQ(gif.frames[0].delay_cs, 25);
  EXPECT_EQ(gif.frames[1].delay_cs, kMinFrameDelay);
  // Shown from 1255 to the stop at 1500: 245 ms, given as 24 whole hundredths.
  EXPECT_EQ(gif.frames[2].delay_cs, 24);
  EXPECT_EQ(gif.frames[0].shown.at(3, 4), 0);
  // Colour 15 on the screen becomes 1 in the two-colour picture.
  EXPECT_EQ(gif.frames[1].shown.at(3, 4), 1);
  EXPECT_EQ(gif.frames[2].shown.at(700, 340), 1);
  EXPECT_TRUE(testing::pictures_equal(screen_picture(), gif.frames[2].shown));
}

TEST_F(ScreenRecorderTest, AFixedDelayIsGivenToEveryFrameAndNeverBelowTheMinimum) {
  const std::string path = out_path("fixed.gif");
  for (int asked : {1, 7}) {
    // The row lit in the first round must go dark again. Otherwise the second round would draw
    // over lit pixels, nothing would change after its first offer, and one frame would be kept
    // instead of three.
    clearviewport();
    ScreenRecorder rec;
    std::string error;
    ASSERT_TRUE(rec.start(path, 1, asked, error)) << error;
    for (int i = 0; i < 3; ++i) {
      putpixel(i, 0, 15);
      // The time stays 0 throughout, so the delays can only come from the value passed to start.
      ASSERT_TRUE(rec.offer(0, error)) << error;
    }
    ASSERT_TRUE(rec.stop(0, error)) << error;
    const testing::GifFile gif = testing::decoded_gif(path);
    ASSERT_EQ(gif.frames.size(), 3u);
    for (const auto& f : gif.frames) EXPECT_EQ(f.delay_cs, std::max(asked, kMinFrameDelay));
  }
}

}  // namespace
}  // namespace lifebench
