// Plays a key script into the BIOS keyboard buffer, one step per keyboard
// poll, by the rules of host/headless_host.h. Both hosts use it: the
// headless host as its only keyboard, the window host in front of the real
// keyboard.
#pragma once

#include <cstddef>
#include <utility>

#include "platform/script.h"

namespace lifebench {

class ScriptPlayer {
 public:
  explicit ScriptPlayer(KeyScript script) : script_(std::move(script)) {}

  // One keyboard poll. Carries out Snap steps that are reached, counts an
  // empty poll for a Wait step, and types at most one keystroke (only into
  // an empty buffer). Answers whether a keystroke was typed.
  bool poll();
  // Whether every step has been played.
  bool done() const { return next_ >= script_.size(); }
  // Whether a Snap step's picture could not be written (said on standard
  // error when it happened).
  bool snap_failed() const { return snap_failed_; }

 private:
  KeyScript script_;
  bool snap_failed_ = false;
  std::size_t next_ = 0;
  long waited_ = 0;
};

}  // namespace lifebench
