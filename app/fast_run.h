// Running the world on without drawing: as many generations as asked, at
// the generation's own speed, the screen left as it was until the run is
// drawn once where it ended. Whatever the run state, the generations are
// computed, counted and their populations told (next_generation); the run
// state itself stays as it was.
//
// Every kGenerationsPerPoll generations, or sooner once kPollInterval has
// passed since the last time (PollPace), the host is asked for a key
// (Host::busy_poll, its pace at full speed meanwhile): a key stops the run
// and is taken, so that it does nothing else. In a large world a key or a
// signal is so taken within a tenth of a second, not thousands of
// generations later.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "cells/engine/plane.h"

namespace lifebench {

constexpr std::uint64_t kGenerationsPerPoll = 4096;
constexpr std::chrono::milliseconds kPollInterval{50};

// When a computation that does not draw asks the host for a key: due(done)
// answers true when `done` generations are a multiple of
// kGenerationsPerPoll, or when the computation has taken most of
// kPollInterval of the processor since it last answered true (or since it
// was made). The processor's time, not the clock's: a machine busy with
// other work does not make small worlds poll sooner than every
// kGenerationsPerPoll generations. It is read only once the clock says
// kPollInterval has passed, so a generation costs a clock reading and no
// more.
class PollPace {
 public:
  PollPace();
  bool due(std::uint64_t done);

 private:
  std::chrono::steady_clock::time_point checked_;
  std::chrono::nanoseconds used_at_poll_;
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
