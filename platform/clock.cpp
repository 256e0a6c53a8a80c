/*
 * Keeps one optional override that replaces the system clock while set, so callers get the same
 * seconds until it is reset.
 */
#include "platform/clock.h"

namespace lifebench {
namespace {
std::optional<std::time_t> fixed_clock;
}

std::time_t time(std::time_t* t) {
  std::time_t now = fixed_clock ? *fixed_clock : std::time(nullptr);
  if (t) *t = now;
  return now;
}

void set_fixed_clock(std::optional<std::time_t> seconds) { fixed_clock = seconds; }

void reset_clock() { fixed_clock.reset(); }

}  // namespace lifebench
