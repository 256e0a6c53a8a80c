// The clock the window and the web page keep: how often a frame may be
// presented, how the text screen's cursor blinks, and how long a wait on
// the text screen may last.
#pragma once

#include <chrono>

namespace lifebench {

using PaceClock = std::chrono::steady_clock;

// A frame is presented at most this often: 60 a second.
constexpr std::chrono::nanoseconds kFramePeriod{1'000'000'000 / 60};
// The text cursor is shown and hidden by turns for this long each.
constexpr std::chrono::milliseconds kBlinkHalf{267};
// Waits on the text screen end at least this often.
constexpr std::chrono::milliseconds kTextScreenWait{50};

// Whether the blinking text cursor is shown at `t`.
bool cursor_shown(PaceClock::time_point t);
// When the text cursor is next shown or hidden after `t`.
PaceClock::time_point next_blink(PaceClock::time_point t);

}  // namespace lifebench
