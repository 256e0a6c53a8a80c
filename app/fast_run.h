// Running the world on without drawing: as many generations as asked, at
// the generation's own speed, the screen left as it was until the run is
// drawn once where it ended. Whatever the run state, the generations are
// computed, counted and their populations told (next_generation); the run
// state itself stays as it was.
//
// Every kGenerationsPerPoll generations in the system's world, proportionally
// fewer in a larger one (PollPace), the host is asked for a key
// (Host::busy_poll, its pace at full speed meanwhile): a key stops the run
// and is taken, so that it does nothing else. In a large world a key or a
// signal is so taken within a tenth of a second, not thousands of
// generations later.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "cells/engine/plane.h"

namespace lifebench {

constexpr std::uint64_t kGenerationsPerPoll = 4096;

// When a computation that does not draw asks the host for a key: after
// the same work whatever the world's size. In the system's world that is
// every kGenerationsPerPoll generations, a millisecond or so; in a larger
// world proportionally fewer (a power of two, at least every generation),
// so that a 4096 x 4096 world looks at every generation or two and a key
// or a signal is taken within a tenth of a second however large the world.
// due(done) answers true when `done` generations are a multiple of the
// stride for the world's size when the pace was made.
class PollPace {
 public:
  PollPace();
  bool due(std::uint64_t done) const { return done % stride_ == 0; }
  std::uint64_t stride() const { return stride_; }

 private:
  std::uint64_t stride_;
};

// Told the generations run so far, at every poll.
using run_progress = std::function<void(std::uint64_t done)>;

// A keyboard poll while computing (Host::busy_poll): a key waiting is taken
// and true answered. For use while a FastRun (platform/run_speed.h) lives.
bool stopping_key();

class UndrawnRun {
 public:
  // Notes what the screen shows now.
  UndrawnRun();

  // Runs up to `n` more generations; answers how many ran. May be called
  // more than once.
  std::uint64_t run(std::uint64_t n, const run_progress& progress = {});
  // Whether a key stopped a run.
  bool stopped() const { return stopped_; }
  // With graphics on: the world drawn where it stands (display()), every
  // cell that differs from what the screen showed at the start redrawn, and
  // the edits that were waiting for a display drawn too.
  void draw();

 private:
  // The words of both planes that the view shows (cells/view/view.h,
  // each_view_run), run after run: the screen's memory, never the world's.
  std::vector<std::int16_t> old_at_start_;
  std::vector<std::int16_t> new_at_start_;
  bool stopped_ = false;
};

}  // namespace lifebench
