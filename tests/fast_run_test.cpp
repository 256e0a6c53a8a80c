// Running the world on without drawing, then drawing it once.
#include "app/fast_run.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/simulation.h"
#include "app/until_repeat.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "capture/png.h"
#include "platform/keyboard.h"
#include "platform/population_log.h"
#include "platform/run_speed.h"
#include "support/busy_key_host.h"
#include "support/life_world.h"
#include "support/picture_check.h"
#include "support/platform_fixture.h"
#include "support/world_planes.h"

namespace lifebench {
namespace {

using testing::World;

using testing::after;

using testing::show_world;

std::vector<std::pair<std::uint64_t, int>> told;
void keep(std::uint64_t generation, int population) { told.emplace_back(generation, population); }

int pace_seen = -1;
void note_pace(std::uint64_t, int) { pace_seen = pace(); }

class FastRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::start_platform();
    told.clear();
  }
};

TEST_F(FastRunTest, RunsUndrawnThenDrawsTheWorldWhereItEnded) {
  const World start = testing::seeded(4);
  show_world(start);
  const Picture before = screen_picture();
  UndrawnRun run;
  EXPECT_EQ(run.run(100), 100u);
  EXPECT_EQ(generations, 100u);
  EXPECT_EQ(testing::world_now(), after(start, 100));
  EXPECT_TRUE(testing::pictures_equal(before, screen_picture())) << "drawn before the end";
  run.draw();
  EXPECT_EQ(testing::world_in(screen_picture()), after(start, 100));
}

TEST_F(FastRunTest, EditsWaitingForADisplayAreDrawnToo) {
  const World start = testing::world_of(testing::kBlinker, 20, 20);
  show_world(start);
  m_pause(nullptr);
  set_cell(70, 40, true);   // a block's worth of edits, not yet displayed
  set_cell(71, 40, true);
  set_cell(70, 41, true);
  set_cell(71, 41, true);
  set_cell(5, 5, true);     // toggled there and back: drawn again unchanged
  set_cell(5, 5, false);
  UndrawnRun run;
  run.run(3);
  run.draw();
  World want = after(start, 3);
  testing::place_rows(want, {"**", "**"}, 70, 40);
  EXPECT_EQ(testing::world_now(), want);
  EXPECT_EQ(testing::world_in(screen_picture()), want);
  EXPECT_EQ(steps, 0) << "the run state stays as it was";
}

TEST_F(FastRunTest, CountsTheGenerationsAndTellsTheirPopulations) {
  add_population_observer(keep);
  show_world(testing::world_of(testing::kGlider, 3, 3));
  UndrawnRun run;
  run.run(3);
  EXPECT_EQ(told, (std::vector<std::pair<std::uint64_t, int>>{{0, 5}, {1, 5}, {2, 5}, {3, 5}}));
  // After a Seed the count starts again at 0.
  told.clear();
  m_seed(nullptr);
  UndrawnRun again;
  again.run(1);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].first, 0u);
  EXPECT_EQ(told[1].first, 1u);
}

TEST_F(FastRunTest, ThePaceIsFullSpeedWhileItRuns) {
  add_population_observer(note_pace);
  set_run_speed(2);
  UndrawnRun run;
  run.run(1);
  EXPECT_EQ(pace_seen, kFullSpeed);
  EXPECT_EQ(pace(), 2);
}

TEST_F(FastRunTest, AKeyStopsTheRunAndIsTaken) {
  testing::BusyKeyHost& h = testing::start_busy_key_platform("", 3);
  UndrawnRun run;
  EXPECT_EQ(run.run(1'000'000), 3 * kGenerationsPerPoll);
  EXPECT_TRUE(run.stopped());
  EXPECT_EQ(generations, 3 * kGenerationsPerPoll);
  EXPECT_EQ(h.busy_polls, 3);
  EXPECT_FALSE(kbd_waiting());
}

TEST_F(FastRunTest, InTheLargestWorldAKeyIsLookedForAfterAsMuchWorkNotThousandsOfGenerationsOn) {
  // A soup of 4096 x 4096, where 4096 generations take seconds: the busy
  // poll comes after as much work as 4096 generations of the system's
  // world, a generation here, so its key stops the run, and the search for
  // a repetition, long before that many.
  for (const bool search : {false, true}) {
    testing::BusyKeyHost& h = testing::start_busy_key_platform("", 1);
    change_world({4096, 4096});
    std::mt19937 rng(40);
    for (int g = 0; g < world_groups(); ++g)
      for (int r = 0; r < world_rows(); ++r) new_ptr[g][r] = old_ptr[g][r] = static_cast<std::int16_t>(rng() & 0xff);
    UndrawnRun run;
    if (!search) {
      const std::uint64_t done = run.run(1'000'000);
      EXPECT_TRUE(run.stopped());
      EXPECT_LT(done, kGenerationsPerPoll);
    } else {
      const std::string report = search_and_run(run, 1'000'000, {});
      const std::string told = "stopped: no repetition found in ";
      ASSERT_EQ(report.substr(0, told.size()), told) << report;
      EXPECT_LT(std::stoull(report.substr(told.size())), kGenerationsPerPoll) << report;
    }
    EXPECT_EQ(h.busy_polls, 1);
    EXPECT_FALSE(kbd_waiting());
  }
}

TEST_F(FastRunTest, HeadlessNothingStopsIt) {
  // The headless host's busy poll plays no script step and finds no key.
  testing::start_platform(testing::script_of("[a] [b]"));
  UndrawnRun run;
  EXPECT_EQ(run.run(5 * kGenerationsPerPoll), 5 * kGenerationsPerPoll);
  EXPECT_FALSE(run.stopped());
  EXPECT_FALSE(kbd_waiting());
}

}  // namespace
}  // namespace lifebench
