#include "app/fast_run.h"

#include <cstring>

#include "app/simulation.h"
#include "cells/display.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/run_speed.h"

namespace lifebench {

bool stopping_key() {
  if (!host().busy_poll()) return false;
  bioskey(0);
  return true;
}

UndrawnRun::UndrawnRun() {
  std::memcpy(old_at_start_, old_ptr, sizeof(plane));
  std::memcpy(new_at_start_, new_ptr, sizeof(plane));
}

std::uint64_t UndrawnRun::run(std::uint64_t n, const run_progress& progress) {
  const FastRun unpaced;
  std::uint64_t done = 0;
  while (done < n) {
    next_generation();
    if (++done % kGenerationsPerPoll != 0) continue;
    if (progress) progress(done);
    if (stopping_key()) {
      stopped_ = true;
      break;
    }
  }
  return done;
}

void UndrawnRun::draw() {
  // The display draws the cells that differ between the planes and takes
  // the rest as shown. Shown are the cells that were alike in both planes
  // at the start, as they were; the others (edits waiting for a display)
  // are set to differ from the world so they are drawn whatever they show.
  for (int g = 0; g < kGroups; ++g) {
    for (int r = 0; r < kRows; ++r) {
      const unsigned now = static_cast<std::uint8_t>(new_ptr[g][r]);
      const unsigned shown_new = static_cast<std::uint8_t>(new_at_start_[g][r]);
      const unsigned alike = ~(static_cast<unsigned>(old_at_start_[g][r]) ^ shown_new) & 0xffu;
      old_ptr[g][r] = static_cast<std::int16_t>((shown_new & alike) | (~now & ~alike & 0xffu));
    }
  }
  display();
}

}  // namespace lifebench
