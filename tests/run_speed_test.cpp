/*
 * Checks the run-speed setting, the steps that faster_speed and slower_speed walk, the text a
 * speed is told as, and the period between a host's polls. The setting outlives the test objects,
 * so the fixture resets it both before and after a test. run_speed() reads the setting itself,
 * while pace() reads what is in force, and the two part while a FastRun is alive.
 */
#include "platform/run_speed.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/common/pacing.h"

namespace lifebench {
namespace {

class RunSpeed : public ::testing::Test {
 protected:
  void SetUp() override { reset_run_speed(); }
  void TearDown() override { reset_run_speed(); }
};

TEST_F(RunSpeed, StartsAtSixtyASecond) {
  EXPECT_EQ(run_speed(), 60);
  EXPECT_EQ(pace(), 60);
}

TEST_F(RunSpeed, FasterAndSlowerWalkTheWholeTableAndStopAtItsEnds) {
  // kFullSpeed is the top step of the table, one above 1000, and a further step up stays there.
  std::vector<int> up = {1};
  while (up.back() != kFullSpeed) up.push_back(faster_speed(up.back()));
  EXPECT_EQ(up, (std::vector<int>{1, 2, 4, 8, 15, 30, 60, 120, 250, 500, 1000, kFullSpeed}));
  EXPECT_EQ(faster_speed(kFullSpeed), kFullSpeed);
  std::vector<int> down = {kFullSpeed};
  while (down.back() != 1) down.push_back(slower_speed(down.back()));
  EXPECT_EQ(down, (std::vector<int>{kFullSpeed, 1000, 500, 250, 120, 60, 30, 15, 8, 4, 2, 1}));
  EXPECT_EQ(slower_speed(1), 1);
}

TEST_F(RunSpeed, ASpeedBetweenStepsMovesToTheNearerStepThatWay) {
  EXPECT_EQ(faster_speed(45), 60);
  EXPECT_EQ(slower_speed(45), 30);
  // 5000 lies past the last numbered step, so the next one up is full speed and the next one down
  // is 1000.
  EXPECT_EQ(faster_speed(5000), kFullSpeed);
  EXPECT_EQ(slower_speed(5000), 1000);
  EXPECT_EQ(faster_speed(3), 4);
  EXPECT_EQ(slower_speed(3), 2);
}

TEST_F(RunSpeed, ASettingAboveTheFastestPacedStepIsThatStep) {
  // Told as 1000/s, run as 1000/s: never a speed the pacing cannot keep.
  for (const int asked : {1001, 5000, 1000000}) {
    set_run_speed(asked);
    EXPECT_EQ(run_speed(), 1000) << asked;
    EXPECT_EQ(speed_text(run_speed()), "1000/s") << asked;
  }
  set_run_speed(1000);
  EXPECT_EQ(run_speed(), 1000);
  set_run_speed(999);
  EXPECT_EQ(run_speed(), 999);
}

TEST_F(RunSpeed, IsToldAsTheStatusShowsIt) {
  EXPECT_EQ(speed_text(kFullSpeed), "full speed");
  EXPECT_EQ(speed_text(60), "60/s");
  EXPECT_EQ(speed_text(1), "1/s");
}

TEST_F(RunSpeed, TheHostsPaceToTheSettingExceptDuringAFastRun) {
  set_run_speed(120);
  // The division is in whole nanoseconds, so 120/s gives 8,333,333 ns with the remainder dropped.
  EXPECT_EQ(poll_period(), std::chrono::nanoseconds(1'000'000'000 / 120));
  {
    // Two nested runs, since one may start inside another; once both have gone out of scope the
    // pace is the setting of 120 again.
    const FastRun outer;
    const FastRun inner;
    EXPECT_EQ(pace(), kFullSpeed);
    EXPECT_EQ(poll_period(), std::chrono::nanoseconds(0));
    EXPECT_EQ(run_speed(), 120);
  }
  EXPECT_EQ(pace(), 120);
  set_run_speed(kFullSpeed);
  EXPECT_EQ(poll_period(), std::chrono::nanoseconds(0));
  set_run_speed(-3);
  EXPECT_EQ(run_speed(), kFullSpeed);
}

}  // namespace
}  // namespace lifebench
