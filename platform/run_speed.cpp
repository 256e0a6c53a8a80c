#include "platform/run_speed.h"

#include <algorithm>
#include <iterator>

namespace lifebench {
namespace {

int the_speed = kDefaultSpeed;
int fast_runs = 0;

// Full speed is faster than any number of steps a second; as a rank it is
// the largest.
long long rank(int speed) { return speed <= kFullSpeed ? 1LL << 40 : speed; }

}  // namespace

int run_speed() { return the_speed; }

void set_run_speed(int speed) { the_speed = std::clamp(speed, kFullSpeed, kFastestPaced); }

int faster_speed(int speed) {
  // The steps run from fast to slow: the last one faster than `speed`.
  int next = kFullSpeed;
  for (const int step : kSpeedSteps)
    if (rank(step) > rank(speed)) next = step;
  return next;
}

int slower_speed(int speed) {
  for (const int step : kSpeedSteps)
    if (rank(step) < rank(speed)) return step;
  return *std::prev(std::end(kSpeedSteps));
}

std::string speed_text(int speed) {
  return speed <= kFullSpeed ? "full speed" : std::to_string(speed) + "/s";
}

int pace() { return fast_runs > 0 ? kFullSpeed : the_speed; }

bool in_fast_run() { return fast_runs > 0; }

FastRun::FastRun() { ++fast_runs; }
FastRun::~FastRun() { --fast_runs; }

void reset_run_speed() {
  the_speed = kDefaultSpeed;
  fast_runs = 0;
}

}  // namespace lifebench
