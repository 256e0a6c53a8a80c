#include "app/fast_run.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "app/simulation.h"
#include "cells/engine/tiled_step.h"
#include "cells/engine/plane.h"
#include "cells/view/display.h"
#include "cells/view/view.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/run_speed.h"

namespace lifebench {

bool stopping_key() {
  if (!host().busy_poll()) return false;
  bioskey(0);
  return true;
}

PollPace::PollPace() {
  // The cell generations of kGenerationsPerPoll in the system's world.
  const std::uint64_t work = kGenerationsPerPoll * kSystemWorld.columns * kSystemWorld.rows;
  const std::uint64_t cells = static_cast<std::uint64_t>(world_columns()) * static_cast<std::uint64_t>(world_rows());
  const std::uint64_t most = std::max<std::uint64_t>(1, work / cells);
  stride_ = std::min(kGenerationsPerPoll, std::bit_floor(most));
}

UndrawnRun::UndrawnRun() {
  each_view_run(view_now(), [this](int g, int r, int n) {
    old_at_start_.insert(old_at_start_.end(), old_ptr[g] + r, old_ptr[g] + r + n);
    new_at_start_.insert(new_at_start_.end(), new_ptr[g] + r, new_ptr[g] + r + n);
  });
}

std::uint64_t UndrawnRun::run(std::uint64_t n, const run_progress& progress) {
  const FastRun unpaced;
  PollPace pace;
  std::uint64_t done = 0;
  while (done < n) {
    next_generation();
    if (!pace.due(++done)) continue;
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
  // Only what the view shows is drawn, and only that was kept.
  std::size_t i = 0;
  each_view_run(view_now(), [this, &i](int g, int r, int n) {
    for (int k = 0; k < n; ++k, ++i) {
      const unsigned now = static_cast<std::uint8_t>(new_ptr[g][r + k]);
      const unsigned shown_new = static_cast<std::uint8_t>(new_at_start_[i]);
      const unsigned alike = ~(static_cast<unsigned>(old_at_start_[i]) ^ shown_new) & 0xffu;
      old_ptr[g][r + k] = static_cast<std::int16_t>((shown_new & alike) | (~now & ~alike & 0xffu));
    }
    tiles_written(old_ptr, g, r, n);
  });
  display();
}

}  // namespace lifebench
