// The status in the black band beside the picture in full screen (F11),
// and in the rows below it out of full screen, under the fixture's virtual
// X server (1600 x 1000, no window manager):
// the window photographed and the band's pixels checked letter by letter
// against the status the world must show (computed by the tests' own
// Life), the picture itself exactly the program's; F12 and Shift-F12 tell
// the file's name there and in the title for a few seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "capture/png.h"
#include "platform/font8x8.h"
#include "support/life_world.h"
#include "support/picture_check.h"
#include "support/window_fixture.h"

namespace lifebench::testing {
namespace {

const std::string kProgram = LIFEBENCH_BINARY;
const std::vector<std::string> kSeed = {"slash", "Right", "Right", "Right", "Right", "Right", "Right", "Return"};

// The display, the picture in full screen (scale 2, centred) and the
// band's lines under it: half a letter (8 pixels) below the picture, the
// notice a letter and a half under the status.
constexpr int kDisplayWidth = 1600, kDisplayHeight = 1000, kScale = 2;
constexpr int kLeft = (kDisplayWidth - 720 * kScale) / 2, kTop = (kDisplayHeight - 348 * kScale) / 2;
constexpr int kStatusY = kTop + 348 * kScale + 8, kNoticeY = kStatusY + 16 + 8;
// The band's letters' grey, and how far a photograph may stray from it.
constexpr int kGrey = 0x78, kGreySlack = 6;

std::string status_of(long generation, int population, bool recording = false) {
  return "generation " + std::to_string(generation) + "   population " + std::to_string(population) +
         "   rule B3/S23   speed 60/s   paused" + (recording ? "   recording" : "");
}

// Where the picture and the band's two lines stand in a window picture.
struct BandPlace {
  int left, top, status_y, notice_y;
};
constexpr BandPlace kFullScreen{kLeft, kTop, kStatusY, kNoticeY};
// Out of full screen at scale 2 (1440 x 748): two dark rows above the
// picture, the status line half a letter below it.
constexpr BandPlace kInWindow{0, 2, 2 + 348 * kScale + 8, 2 + 348 * kScale + 8 + 16 + 8};

// Whether the band of `shot` (everything below the picture) shows exactly
// `status` and `notice` (empty: none) in the font at scale 2, grey on
// black, and nothing else.
::testing::AssertionResult band_shows(const Shot& shot, const std::string& status, const std::string& notice,
                                      const BandPlace& at = kFullScreen) {
  auto letter_lit = [&](const std::string& text, int line_y, int x, int y) {
    if (y < line_y || y >= line_y + 8 * kScale || x < at.left) return false;
    const std::size_t i = static_cast<std::size_t>((x - at.left) / (8 * kScale));
    if (i >= text.size()) return false;
    const int col = (x - at.left) / kScale % 8, row = (y - line_y) / kScale;
    return (kFont8x8[static_cast<unsigned char>(text[i])][static_cast<std::size_t>(row)] & (0x80 >> col)) != 0;
  };
  long wrong = 0;
  int fx = -1, fy = -1;
  for (int y = at.top + 348 * kScale; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const bool lit = letter_lit(status, at.status_y, x, y) || letter_lit(notice, at.notice_y, x, y);
      const int grey = shot.at(x, y);
      const bool ok = lit ? std::abs(grey - kGrey) <= kGreySlack : grey == 0;
      if (!ok && wrong++ == 0) fx = x, fy = y;
    }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " band pixels are not '" << status << "' / '" << notice
                                       << "', the first at (" << fx << ", " << fy << ") grey " << shot.at(fx, fy);
}

class WindowStatusBandTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_FALSE(kProgram.empty()) << "this build has no lifebench program";
  }
  std::string title(const std::string& window) {
    Ran r = run({xdotool_, "getwindowname", window});
    return r.out.empty() ? "" : r.out.substr(0, r.out.size() - 1);
  }
  // Photographs the window until `ok` holds of the picture (at most
  // `timeout`); answers the last picture.
  Shot await(const std::string& window, const std::function<bool(const Shot&)>& ok, Millis timeout = 10s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      Shot shot = shoot(window);
      if (ok(shot) || std::chrono::steady_clock::now() >= end) return shot;
      std::this_thread::sleep_for(50ms);
    }
  }
  Shot await_band(const std::string& window, const std::string& status, const std::string& notice,
                  const BandPlace& at = kFullScreen) {
    return await(window, [&](const Shot& s) { return bool(band_shows(s, status, notice, at)); });
  }
};

bool cursor_at_0_0(int x, int y) { return in_cursor(0, 0, x, y); }

TEST_F(WindowStatusBandTest, FullScreenShowsTheStatusBelowThePictureAndTheNamesOfWhatF12AndShiftF12Save) {
  Child program({kProgram, "--clock", "1000"}, dir_);
  const std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  type(window, {"p"});  // Pause; the menus close
  type(window, kSeed);
  World world = seeded(1000);
  type(window, {"F11"});
  Shot full = await_band(window, status_of(0, live(world)), "");
  ASSERT_EQ(full.width, kDisplayWidth);
  ASSERT_EQ(full.height, kDisplayHeight);
  EXPECT_TRUE(band_shows(full, status_of(0, live(world)), ""));

  // A step: the band follows; the picture is the world, and the band is
  // dark to the eye of the picture check (no pixel as bright as a lit one).
  type(window, {"slash", "s"});
  world = life_step(world);
  full = await_band(window, status_of(1, live(world)), "");
  EXPECT_TRUE(band_shows(full, status_of(1, live(world)), ""));
  Picture shown;
  shown.width = 720;
  shown.height = 348;
  shown.pixels.resize(720 * 348);
  for (int y = 0; y < 348; ++y)
    for (int x = 0; x < 720; ++x) shown.pixels[static_cast<std::size_t>(y) * 720 + x] = full.at(kLeft + 2 * x, kTop + 2 * y) >= 128;
  EXPECT_EQ(world_in(shown), world);
  EXPECT_TRUE(shows_picture(full, shown, kScale, kLeft, kTop, cursor_at_0_0));

  // F12: the name under the status and in the title, for a few seconds;
  // the picture saved is the screen's own.
  type(window, {"F12"});
  full = await_band(window, status_of(1, live(world)), "saved lifebench-0001.png");
  EXPECT_TRUE(band_shows(full, status_of(1, live(world)), "saved lifebench-0001.png"));
  EXPECT_NE(title(window).find(" - saved lifebench-0001.png"), std::string::npos) << title(window);
  ASSERT_TRUE(fs::exists(dir_ + "/lifebench-0001.png"));
  const Picture saved = read_picture(dir_ + "/lifebench-0001.png");
  EXPECT_EQ(saved.width, 720);
  EXPECT_EQ(saved.height, 348);
  EXPECT_EQ(world_in(saved), world);
  const auto said = std::chrono::steady_clock::now();
  full = await_band(window, status_of(1, live(world)), "");
  const auto gone = std::chrono::steady_clock::now() - said;
  EXPECT_TRUE(band_shows(full, status_of(1, live(world)), "")) << "the notice stays";
  EXPECT_GT(gone, 3s);
  EXPECT_EQ(title(window).find("saved"), std::string::npos) << title(window);

  // Shift-F12 twice: the recording's name as it starts, "recording" in the
  // status while it lasts, and its name again once saved.
  type(window, {"shift+F12"});
  full = await_band(window, status_of(1, live(world), true), "recording to lifebench-0001.gif");
  EXPECT_TRUE(band_shows(full, status_of(1, live(world), true), "recording to lifebench-0001.gif"));
  type(window, {"shift+F12"});
  full = await_band(window, status_of(1, live(world)), "saved lifebench-0001.gif");
  EXPECT_TRUE(band_shows(full, status_of(1, live(world)), "saved lifebench-0001.gif"));

  // Out of full screen the window shows the picture as before, the status
  // line in the rows below it.
  type(window, {"F11"});
  const Shot back = await(window, [](const Shot& s) { return s.width == 1440; });
  EXPECT_EQ(back.width, 1440);
  EXPECT_EQ(back.height, 748);
  EXPECT_TRUE(shows_picture(back, shown, 2, 0, 2, cursor_at_0_0));
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
  EXPECT_TRUE(fs::exists(dir_ + "/lifebench-0001.gif"));
}

TEST_F(WindowStatusBandTest, TheWindowOpensWithTheStatusLineBelowThePictureAndTheNoticeUnderIt) {
  Child program({kProgram, "--clock", "1000"}, dir_);
  const std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  type(window, {"p"});  // Pause; the menus close
  type(window, kSeed);
  const World world = seeded(1000);
  Shot shot = await_band(window, status_of(0, live(world)), "", kInWindow);
  ASSERT_EQ(shot.width, 1440);
  ASSERT_EQ(shot.height, 748);
  EXPECT_TRUE(band_shows(shot, status_of(0, live(world)), "", kInWindow));
  type(window, {"F12"});
  shot = await_band(window, status_of(0, live(world)), "saved lifebench-0001.png", kInWindow);
  EXPECT_TRUE(band_shows(shot, status_of(0, live(world)), "saved lifebench-0001.png", kInWindow));
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
}

}  // namespace
}  // namespace lifebench::testing
