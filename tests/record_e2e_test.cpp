// End-to-end: headless recordings, decoded by the tests' own GIF decoder and
// checked against a Life computation of the tests' own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "capture/png.h"
#include "support/gif_decode.h"
#include "support/life_world.h"
#include "support/picture_check.h"
#include "support/process.h"

namespace lifebench {
namespace {

using testing::World;

std::string out_path(const std::string& name) { return testing::test_output_dir("record") + "/" + name; }

testing::ProcessResult run(const std::vector<std::string>& args) {
  return testing::run_process(LIFEBENCH_BINARY, args);
}

// Seed chosen from the top-level bar while the world runs: the menus close
// and the seeded world runs at once.
const std::string kSeedAndRun =
    "[ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER]";

TEST(Recording, OfSeedThenRunShowsSuccessiveGenerationsAndEndsAsTheSnapshot) {
  const std::string gif_path = out_path("run30.gif"), snap = out_path("run30.png");
  for (const auto& p : {gif_path, snap}) std::filesystem::remove(p);
  auto r = run({"--headless", "--clock", "1000", "--record", gif_path, "--snapshot", snap, "--keys",
                kSeedAndRun + " wait:31"});
  ASSERT_EQ(r.status, 0) << r.err;
  const testing::GifFile gif = testing::decoded_gif(gif_path);
  EXPECT_EQ(gif.signature, "GIF89a");
  EXPECT_EQ(gif.width, 720);
  EXPECT_EQ(gif.height, 348);
  EXPECT_TRUE(gif.loops);
  ASSERT_FALSE(gif.frames.empty());

  // Before the seed the world is empty; from the seed on each frame shows
  // the world of the frame before or its successor, so no generation is
  // missed and none is invented.
  const World empty{};
  World expected = testing::seeded(1000);
  std::size_t i = 0;
  while (i < gif.frames.size() && testing::world_in(gif.frames[i].shown) == empty) ++i;
  ASSERT_LT(i, gif.frames.size());
  EXPECT_GT(i, 0u) << "the start-up screen was not recorded";
  ASSERT_EQ(testing::world_in(gif.frames[i].shown), expected) << "frame " << i;
  int generations = 0;
  for (++i; i < gif.frames.size(); ++i) {
    const World w = testing::world_in(gif.frames[i].shown);
    if (w == expected) continue;
    expected = testing::life_step(expected);
    ASSERT_EQ(w, expected) << "frame " << i << " after " << generations << " generations";
    ++generations;
  }
  EXPECT_GE(generations, 30);
  for (std::size_t k = 1; k < gif.frames.size(); ++k) {
    EXPECT_EQ(gif.frames[k].delay_cs, 5) << k;
    EXPECT_FALSE(testing::pictures_equal(gif.frames[k - 1].shown, gif.frames[k].shown)) << "frame " << k << " repeats";
  }

  Picture last;
  std::string error;
  ASSERT_TRUE(read_png(snap, &last, error)) << error;
  EXPECT_TRUE(testing::pictures_equal(last, gif.frames.back().shown));
}

TEST(Recording, OfAPausedWorldKeepsOnlyTheFramesInWhichTheCursorBlinked) {
  const std::string gif_path = out_path("paused.gif");
  auto r = run({"--headless", "--record", gif_path, "--record-delay", "7", "--keys", "[P] wait:300"});
  ASSERT_EQ(r.status, 0) << r.err;
  const testing::GifFile gif = testing::decoded_gif(gif_path);
  ASSERT_GE(gif.frames.size(), 4u);
  EXPECT_LT(gif.frames.size(), 60u) << "frames were kept for polls that changed nothing";
  // Once the menus have closed, every frame differs from the one before in
  // the cursor's 2 x 2 pixels at cell (0, 0) and nowhere else.
  std::size_t changed_cursor_only = 0;
  for (std::size_t k = 1; k < gif.frames.size(); ++k) {
    EXPECT_EQ(gif.frames[k].delay_cs, 7);
    const Picture& a = gif.frames[k - 1].shown;
    const Picture& b = gif.frames[k].shown;
    int differ = 0, outside = 0;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x)
        if (a.at(x, y) != b.at(x, y)) {
          ++differ;
          outside += !(x >= 17 && x <= 18 && y >= 36 && y <= 37);
        }
    EXPECT_GT(differ, 0) << "frame " << k << " repeats the one before";
    changed_cursor_only += outside == 0;
  }
  EXPECT_GE(changed_cursor_only + 3, gif.frames.size()) << "more than the menus closing and the blink changed";
}

TEST(Recording, ScaleScalesTheRecording) {
  const std::string gif_path = out_path("scaled.gif");
  auto r = run({"--headless", "--scale", "2", "--record", gif_path, "--keys", "[P] wait:2"});
  ASSERT_EQ(r.status, 0) << r.err;
  const testing::GifFile gif = testing::decoded_gif(gif_path);
  EXPECT_EQ(gif.width, 1440);
  EXPECT_EQ(gif.height, 696);
}

}  // namespace
}  // namespace lifebench
