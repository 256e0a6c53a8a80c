#include "host/common/presenter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/common/title.h"
#include "platform/program_link.h"
#include "platform/screen.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

// A display that remembers what it was shown, and a recorder that counts.
struct FakeDisplay : Display, FrameRecorder {
  std::vector<std::uint8_t> shown;
  int shown_height = 0;
  int frames = 0, wholes = 0, recorded = 0;
  bool record = false;
  std::vector<std::string> titles;

  bool is_open() const override { return true; }
  bool shows(const std::uint8_t* bits, int height) const override {
    return height == shown_height && std::memcmp(shown.data(), bits, shown.size()) == 0;
  }
  void show(const std::uint8_t* bits, int height, bool whole) override {
    shown.assign(bits, bits + std::size_t(height) * kScreenStride);
    shown_height = height;
    ++frames;
    wholes += whole;
  }
  void set_title(const std::string& title) override { titles.push_back(title); }
  void wait(PaceClock::time_point, int) override {}
  bool recording() const override { return record; }
  void frame(PaceClock::time_point) override { ++recorded; }
};

class PresenterTest : public testing::PlatformTest {
 protected:
  FakeDisplay display;
  Presenter presenter{display, display, PresenterOptions{std::chrono::milliseconds(250), "lifebench"}};
  // Well after the real clock, which text_write presents by.
  PaceClock::time_point t = PaceClock::now() + std::chrono::hours(1);
  // A time at which a frame is due again.
  PaceClock::time_point later() { return t += kFramePeriod; }
};

TEST_F(PresenterTest, AFrameIsShownOnlyWhenTheScreenChangedAndAtMostOncePerPeriod) {
  ASSERT_TRUE(presenter.present_if_due(later()));  // the first frame draws everything
  EXPECT_EQ(display.wholes, 1);
  EXPECT_EQ(display.shown_height, kScreenHeight);
  EXPECT_FALSE(presenter.present_if_due(later()));  // nothing changed

  putpixel(5, 5, 1);
  putpixel(5, 5, 0);  // drawn, but as it is shown
  EXPECT_FALSE(presenter.frame_stale(later()));

  putpixel(5, 5, 1);
  EXPECT_TRUE(presenter.frame_stale(t));
  EXPECT_TRUE(presenter.present_if_due(t));
  putpixel(6, 6, 1);
  EXPECT_FALSE(presenter.present_if_due(t + kFramePeriod / 2));  // not due yet
  EXPECT_TRUE(presenter.present_if_due(later()));
  EXPECT_EQ(display.frames, 3);
  EXPECT_EQ(display.wholes, 1);  // only the changes
  EXPECT_TRUE(display.shows(framebuffer(), kScreenHeight));
}

TEST_F(PresenterTest, TheTextScreenShowsFromGraphicsOffToGraphicsOn) {
  presenter.present_if_due(later());
  presenter.graphics_off();
  EXPECT_TRUE(presenter.text_mode());
  presenter.text_write("hello");
  later();
  presenter.present_if_due(t);
  EXPECT_EQ(display.shown_height, kTextScreenHeight);
  int height = 0;
  presenter.picture(height);
  EXPECT_EQ(height, kTextScreenHeight);

  presenter.graphics_on();
  EXPECT_TRUE(presenter.present_if_due(later()));
  EXPECT_EQ(display.shown_height, kScreenHeight);
  EXPECT_EQ(presenter.picture(height), framebuffer());
  EXPECT_EQ(height, kScreenHeight);
}

TEST_F(PresenterTest, TheRecorderIsOfferedTheGraphicsFramesShownWhileItRecords) {
  presenter.present_if_due(later());
  EXPECT_EQ(display.recorded, 0);  // not recording
  display.record = true;
  presenter.recording_started(t);
  EXPECT_EQ(display.recorded, 1);  // the screen showing
  putpixel(1, 1, 1);
  presenter.present_if_due(later());
  EXPECT_EQ(display.recorded, 2);
  presenter.graphics_off();
  presenter.text_write("x");
  presenter.present_if_due(later());
  presenter.recording_started(t);
  EXPECT_EQ(display.recorded, 2);  // the text screen is never recorded
}

TEST_F(PresenterTest, TheTitleIsSetWhenItChangesOnItsOwnClock) {
  presenter.update_title(t);
  const std::size_t set = display.titles.size();  // none while the title is "lifebench" still
  EXPECT_EQ(set, title_text(TitleState{world_status(), false, {}}) == "lifebench" ? 0u : 1u);
  display.record = true;
  presenter.update_title(t + std::chrono::milliseconds(100));
  EXPECT_EQ(display.titles.size(), set);  // not yet time
  presenter.update_title(t + std::chrono::milliseconds(250));
  ASSERT_EQ(display.titles.size(), set + 1);
  EXPECT_EQ(display.titles.back(), title_text(TitleState{world_status(), true, {}}));
  EXPECT_NE(display.titles.back().find(" - recording"), std::string::npos);
}

}  // namespace
}  // namespace lifebench
