// The world's run speed: how many idle steps a second the window and the
// page let through, as keyboard polls that find no key (one idle step
// polls once). 0 is full speed: idle steps unpaced, as fast as the machine
// runs them. --speed sets it at start-up; the workbench's faster and slower
// move it along a table of steps, from full speed down to one a second.
// Headless nothing is paced, but the setting is kept and told all the same.
//
// While the program computes generations without drawing (a run to a
// generation, a search for a repetition), the hosts' polls are not paced
// at all, whatever the setting: pace() answers 0 then.
#pragma once

#include <string>

namespace lifebench {

constexpr int kDefaultSpeed = 60;  // idle steps a second at most
constexpr int kFullSpeed = 0;

// The steps faster and slower move along, fastest first: full speed, then
// 1000, 500, 250, 120, 60, 30, 15, 8, 4, 2 and 1 idle steps a second.
constexpr int kSpeedSteps[] = {kFullSpeed, 1000, 500, 250, 120, 60, 30, 15, 8, 4, 2, 1};

// The fastest paced step: the hosts' pacing keeps up with it, not with
// many more (a faster setting would be told but not run).
constexpr int kFastestPaced = kSpeedSteps[1];

// The setting: idle steps a second at most, kFullSpeed for unpaced. Any
// value may be set (--speed 45); a negative one is taken as full speed,
// one above kFastestPaced as kFastestPaced.
int run_speed();
void set_run_speed(int speed);

// The next step faster than `speed` (full speed stays full speed), and the
// next step slower (1 a second stays 1). A speed between two steps moves to
// the nearer step in that direction: 45 goes faster to 60, slower to 30.
int faster_speed(int speed);
int slower_speed(int speed);

// How the status tells a speed: "full speed", "60/s".
std::string speed_text(int speed);

// What the hosts pace their empty polls to now: run_speed(), or kFullSpeed
// while a fast run lasts.
int pace();

// A fast run: while one of these lives, pace() answers kFullSpeed.
class FastRun {
 public:
  FastRun();
  ~FastRun();
  FastRun(const FastRun&) = delete;
  FastRun& operator=(const FastRun&) = delete;
};

// Whether a fast run lives now (the world is computed without drawing).
bool in_fast_run();

// Back to the state at program start: kDefaultSpeed, no fast run.
void reset_run_speed();

}  // namespace lifebench
