#include "host/common/pacing.h"

#include "platform/run_speed.h"

namespace lifebench {

std::chrono::nanoseconds poll_period() {
  const int speed = pace();
  return speed > 0 ? std::chrono::nanoseconds(1'000'000'000 / speed) : std::chrono::nanoseconds(0);
}

bool cursor_shown(PaceClock::time_point t) { return (t.time_since_epoch() / kBlinkHalf) % 2 == 0; }

PaceClock::time_point next_blink(PaceClock::time_point t) {
  return PaceClock::time_point((t.time_since_epoch() / kBlinkHalf + 1) * kBlinkHalf);
}

}  // namespace lifebench
