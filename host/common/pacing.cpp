/*
 * Derives the cursor's blink from the clock alone, shown in even half periods and hidden in odd
 * ones.
 */
#include "host/common/pacing.h"

namespace lifebench {

bool cursor_shown(PaceClock::time_point t) { return (t.time_since_epoch() / kBlinkHalf) % 2 == 0; }

PaceClock::time_point next_blink(PaceClock::time_point t) {
  return PaceClock::time_point((t.time_since_epoch() / kBlinkHalf + 1) * kBlinkHalf);
}

}  // namespace lifebench
