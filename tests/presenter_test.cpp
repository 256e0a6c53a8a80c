/*
 * Runs a Presenter against a fake display and recorder and checks when it shows frames, records
 * them and sets the title and status. Tests draw on the real framebuffer or change the world
 * status, then call the presenter with times they choose, so no test has to wait. Frames come at
 * most once per kFramePeriod, while title and status share a slower clock of 250 ms. On both paths
 * a due turn sends something only if it differs from what was sent last. Notices pass through the
 * title and status and run out after Notice::kTime.
 */
#include "host/common/presenter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/common/notice.h"
#include "host/common/status_text.h"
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
  std::vector<StatusView> statuses;

  bool is_open() const override { return true; }
  // The height is compared first, so that bits is read only when it has as many rows as the copy.
  // Before the first frame the height is 0, which matches no real screen.
  bool shows(const std::uint8_t* bits, int height) const override {
    return height == shown_height && std::memcmp(shown.data(), bits, shown.size()) == 0;
  }
  void show(const std::uint8_t* bits, int height, bool whole) override {
    // A copy is needed: the framebuffer is drawn on in place, and a kept pointer would always
    // compare equal to it.
    shown.assign(bits, bits + std::size_t(height) * kScreenStride);
    shown_height = height;
    ++frames;
    wholes += whole;
  }
  void set_title(const std::string& title) override { titles.push_back(title); }
  void set_status(const StatusView& status) override { statuses.push_back(status); }
  void wait(PaceClock::time_point, int) override {}
  bool recording() const override { return record; }
  void frame(PaceClock::time_point) override { ++recorded; }
};

// The display is declared before the presenter, which is built from it and takes it twice, as
// display and as recorder.
class PresenterTest : public testing::PlatformTest {
 protected:
  FakeDisplay display;
  Presenter presenter{display, display, PresenterOptions{std::chrono::milliseconds(250), "lifebench"}};
  // Well after the real clock, which text_write presents by.
  PaceClock::time_point t = PaceClock::now() + std::chrono::hours(1);
  // A time at which a frame is due again.
  PaceClock::time_point later() { return t += kFramePeriod; }
};

// later() moves t on by a whole period at each call, so a frame refused at later() is refused for
// want of a change and not for want of time.
TEST_F(PresenterTest, AFrameIsShownOnlyWhenTheScreenChangedAndAtMostOncePerPeriod) {
  ASSERT_TRUE(presenter.present_if_due(later()));  // the first frame draws everything
  EXPECT_EQ(display.wholes, 1);
  EXPECT_EQ(display.shown_height, kScreenHeight);
  EXPECT_FALSE(presenter.present_if_due(later()));  // nothing changed

  putpixel(5, 5, 1);
  putpixel(5, 5, 0);  // drawn, but as it is shown
  EXPECT_FALSE(presenter.frame_stale(later()));

  putpixel(5, 5, 1);
  // Asking does not use up the turn: the frame is still due at the same t in the next call.
  EXPECT_TRUE(presenter.frame_stale(t));
  EXPECT_TRUE(presenter.present_if_due(t));
  putpixel(6, 6, 1);
  // The pixel held back here is not lost; it goes out with the next due frame, the third and last
  // one counted below.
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
  // Called only to move t on. The result of the next call is not checked, because text_write may
  // already have shown the text by the real clock.
  later();
  presenter.present_if_due(t);
  EXPECT_EQ(display.shown_height, kTextScreenHeight);
  int height = 0;
  presenter.picture(height);
  EXPECT_EQ(height, kTextScreenHeight);

  presenter.graphics_on();
  // Nothing has been drawn since the text screen, but the picture to show is now another one, so a
  // frame is due.
  EXPECT_TRUE(presenter.present_if_due(later()));
  EXPECT_EQ(display.shown_height, kScreenHeight);
  // Compares addresses: on the graphics screen the presenter hands out the framebuffer itself and
  // no copy.
  EXPECT_EQ(presenter.picture(height), framebuffer());
  EXPECT_EQ(height, kScreenHeight);
}

TEST_F(PresenterTest, TheRecorderIsOfferedTheGraphicsFramesShownWhileItRecords) {
  presenter.present_if_due(later());
  EXPECT_EQ(display.recorded, 0);  // not recording
  display.record = true;
  // Offers the current picture at once, without waiting for a change on the screen.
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
  // The title depends on the world status at this moment, so the first call may or may not set
  // one. The later checks count from this number.
  EXPECT_EQ(set, title_text(TitleState{world_status(), false, {}}) == "lifebench" ? 0u : 1u);
  display.record = true;
  // The recording has already changed the title text, but only 100 of the 250 ms have passed.
  presenter.update_title(t + std::chrono::milliseconds(100));
  EXPECT_EQ(display.titles.size(), set);  // not yet time
  presenter.update_title(t + std::chrono::milliseconds(250));
  ASSERT_EQ(display.titles.size(), set + 1);
  EXPECT_EQ(display.titles.back(), title_text(TitleState{world_status(), true, {}}));
  EXPECT_NE(display.titles.back().find(" - recording"), std::string::npos);
}

// A world status the tests set.
WorldStatus test_world{};
// Read anew at each update, so a test changes the world by assigning to test_world.
WorldStatus test_world_now() { return test_world; }

TEST_F(PresenterTest, TheStatusFollowsTheWorldOnItsOwnClockWithTheNoticeForAWhile) {
  set_status_source(test_world_now);
  test_world = WorldStatus{3, 40, true, "B36/S23", 8};
  presenter.update_title(t);
  ASSERT_EQ(display.statuses.size(), 1u);
  EXPECT_EQ(display.statuses.back(), (StatusView{status_items(TitleState{test_world, false, {}}), ""}));
  EXPECT_EQ(status_line(display.statuses.back().items),
            "generation 3   population 40   rule B36/S23   speed 8/s   paused");

  // Not yet time; then time, but nothing changed; then a generation more.
  test_world.generation = 4;
  // A refused update does not restart the clock: the next call, 250 ms after t but only 50 ms
  // after this one, goes through.
  presenter.update_title(t + std::chrono::milliseconds(200));
  EXPECT_EQ(display.statuses.size(), 1u);
  presenter.update_title(t + std::chrono::milliseconds(250));
  ASSERT_EQ(display.statuses.size(), 2u);
  EXPECT_EQ(display.statuses.back().items.front(), "generation 4");
  // The clock is due again, but the world is the same, so no status is sent.
  presenter.update_title(t + std::chrono::milliseconds(500));
  EXPECT_EQ(display.statuses.size(), 2u);

  // A notice is in the status and in the title for Notice::kTime, then gone.
  const PaceClock::time_point said = t + std::chrono::seconds(1);
  presenter.notice("saved lifebench-0003.png", said);
  presenter.update_title(said);
  ASSERT_EQ(display.statuses.size(), 3u);
  EXPECT_EQ(display.statuses.back().notice, "saved lifebench-0003.png");
  EXPECT_NE(display.titles.back().find(" - saved lifebench-0003.png"), std::string::npos) << display.titles.back();
  // This update takes the clocks' turn 10 ms before the notice ends. The next turn is 250 ms on,
  // at kTime + 240 ms, and until then the notice stays up past its time.
  presenter.update_title(said + Notice::kTime - std::chrono::milliseconds(10));
  EXPECT_EQ(display.statuses.size(), 3u);
  // Gone at the first update after its time (the clocks' next turn).
  presenter.update_title(said + Notice::kTime + std::chrono::milliseconds(240));
  ASSERT_EQ(display.statuses.size(), 4u);
  EXPECT_EQ(display.statuses.back().notice, "");
  EXPECT_EQ(display.titles.back().find("saved"), std::string::npos) << display.titles.back();
}

TEST(Notice, LastsItsTimeAndALaterOneTakesItsPlace) {
  Notice n;
  const PaceClock::time_point t0 = PaceClock::now();
  EXPECT_EQ(n.at(t0), "");
  n.say("recording to lifebench-0002.gif", t0);
  EXPECT_EQ(n.at(t0 + Notice::kTime - std::chrono::milliseconds(1)), "recording to lifebench-0002.gif");
  // The later notice counts its time from its own start at 3 s. It is still there at kTime + 1 s,
  // when the first would have ended, and gone at exactly kTime + 3 s.
  n.say("saved lifebench-0002.gif", t0 + std::chrono::seconds(3));
  EXPECT_EQ(n.at(t0 + Notice::kTime + std::chrono::seconds(1)), "saved lifebench-0002.gif");
  EXPECT_EQ(n.at(t0 + Notice::kTime + std::chrono::seconds(3)), "");
  EXPECT_EQ(saved_notice("lifebench-0001.png"), "saved lifebench-0001.png");
  EXPECT_EQ(recording_notice("lifebench-0002.gif"), "recording to lifebench-0002.gif");
}

}  // namespace
}  // namespace lifebench
