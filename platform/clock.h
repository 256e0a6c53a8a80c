// The clock the program seeds its random generator from. It answers the
// system time, or a fixed value once one is set (--clock), so that seeding is
// reproducible.
#pragma once

#include <ctime>
#include <optional>

namespace lifebench {

// Like std::time: answers the time and stores it in *t when t is not null.
std::time_t time(std::time_t* t);
void set_fixed_clock(std::optional<std::time_t> seconds);
// Back to the state at program start: the system time, no fixed value.
void reset_clock();

}  // namespace lifebench
