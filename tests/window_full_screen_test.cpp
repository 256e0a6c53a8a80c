// Full screen (F11) under virtual X servers of their own sizes with no
// window manager, as on a bare X display: the screen fills the display at
// the largest whole scale, letter-boxed, and F11 again gives back the
// window exactly as it was. Pictures are compared with a headless run's.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "capture/png.h"
#include "support/picture_check.h"
#include "support/window_fixture.h"

namespace lifebench::testing {
namespace {

const std::string kProgram = LIFEBENCH_BINARY;

bool cursor_at_0_0(int x, int y) { return in_cursor(0, 0, x, y); }

// Makes `display` the DISPLAY while it lives (for the program, xdotool and
// import), and puts the one before back.
class DisplayInUse {
 public:
  explicit DisplayInUse(const std::string& display) : before_(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") {
    setenv("DISPLAY", display.c_str(), 1);
  }
  ~DisplayInUse() { setenv("DISPLAY", before_.c_str(), 1); }
  DisplayInUse(const DisplayInUse&) = delete;
  DisplayInUse& operator=(const DisplayInUse&) = delete;

 private:
  std::string before_;
};

class FullScreenTest : public WindowTest {
 protected:
  // Waits until `window` shows `picture` at `scale` from (ox, oy), and dark
  // everywhere else; answers the last shot.
  Shot await_showing(const std::string& window, const Picture& picture, int scale, int ox, int oy) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    for (;;) {
      Shot shot = shoot(window);
      if (shows_picture(shot, picture, scale, ox, oy, cursor_at_0_0) || std::chrono::steady_clock::now() >= end)
        return shot;
      std::this_thread::sleep_for(50ms);
    }
  }
  std::string geometry(const std::string& window) { return xdo({"getwindowgeometry", window}); }
};

TEST_F(FullScreenTest, F11FillsTheDisplayScaledAndLetterBoxedAndF11AgainGivesTheWindowBack) {
  // The seeded world, paused, as a headless run shows it.
  const std::string snapshot = dir_ + "/headless.png";
  const std::string script =
      "[p] wait:5 [/] wait:5 [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] "
      "[ENTER] wait:5";
  Ran r = run({kProgram, "--headless", "--clock", "1000", "--snapshot", snapshot, "--keys", script});
  ASSERT_EQ(r.status, 0) << r.err;
  const Picture seeded = read_picture(snapshot);

  struct Display {
    int width, height, scale;  // the display, and the whole scale that fills it best
  };
  for (const Display d : {Display{1600, 900, 2}, Display{2400, 1200, 3}}) {
    SCOPED_TRACE(std::to_string(d.width) + "x" + std::to_string(d.height));
    XServer x = start_x_server(std::to_string(d.width) + "x" + std::to_string(d.height));
    ASSERT_EQ(x.problem, "");
    DisplayInUse in_use(x.display);
    Child program({kProgram, "--clock", "1000"}, dir_);
    const std::string window = find_window(program);
    ASSERT_FALSE(window.empty());
    type(window, {"p", "slash", "Right", "Right", "Right", "Right", "Right", "Right", "Return"});
    // The window at scale 2, two dark rows above the screen.
    const Shot before = await_showing(window, seeded, 2, 0, 2);
    EXPECT_TRUE(shows_picture(before, seeded, 2, 0, 2, cursor_at_0_0)) << "in the window";
    const std::string placed = geometry(window);

    // The window covers the display and shows the screen in its middle; so
    // does the display itself.
    type(window, {"F11"});
    const int ox = (d.width - 720 * d.scale) / 2, oy = (d.height - 348 * d.scale) / 2;
    const Shot full = await_showing(window, seeded, d.scale, ox, oy);
    EXPECT_EQ(full.width, d.width);
    EXPECT_EQ(full.height, d.height);
    EXPECT_TRUE(shows_picture(full, seeded, d.scale, ox, oy, cursor_at_0_0)) << "full screen";
    EXPECT_TRUE(shows_picture(shoot("root"), seeded, d.scale, ox, oy, cursor_at_0_0)) << "the display";

    type(window, {"F11"});
    const Shot back = await_showing(window, seeded, 2, 0, 2);
    EXPECT_TRUE(shows_picture(back, seeded, 2, 0, 2, cursor_at_0_0)) << "back in the window";
    EXPECT_EQ(geometry(window), placed);
    EXPECT_EQ(back.width, before.width);
    EXPECT_EQ(back.height, before.height);

    type(window, {"alt+q"});
    EXPECT_EQ(program.wait(10s), 0) << program.err();
  }
}

}  // namespace
}  // namespace lifebench::testing
