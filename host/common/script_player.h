// Plays a key script into the BIOS keyboard buffer, one step per keyboard
// poll, by the rules of host/headless/headless_host.h. The headless host uses
// it as its only keyboard; the window and web hosts play it in front of the
// real keyboard (host/common/script_in_front.h). A snap: step's picture is
// written by the SnapshotWriter the host hands over.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "platform/script.h"

namespace lifebench {

// Writes the screen as a PNG at `path`; on failure says why on standard
// error and in `error`, and answers false.
using SnapshotWriter = std::function<bool(const std::string& path, std::string& error)>;

class ScriptPlayer {
 public:
  ScriptPlayer(KeyScript script, SnapshotWriter snapshot)
      : script_(std::move(script)), snapshot_(std::move(snapshot)) {}

  // One keyboard poll. Carries out Snap steps that are reached, counts an
  // empty poll for a Wait step, and types at most one keystroke (only into
  // an empty buffer), or instead asks for one action (request_action) or
  // hands over one pointer event (screen_pointer), also only with the
  // buffer empty. Answers whether it handed the program a step to take (a
  // keystroke, an action or a pointer event).
  bool poll();
  // Whether every step has been played.
  bool done() const { return next_ >= script_.size(); }
  // Whether a Snap step's picture could not be written (said on standard
  // error when it happened).
  bool snap_failed() const { return snap_failed_; }
  // A file no Snap step may write (the run's recording): such a step is
  // told on standard error and counts as failed, and the file is left
  // alone.
  void keep_off(std::string path) { kept_off_ = std::move(path); }

 private:
  KeyScript script_;
  SnapshotWriter snapshot_;
  std::string kept_off_;
  bool snap_failed_ = false;
  std::size_t next_ = 0;
  long waited_ = 0;
};

}  // namespace lifebench
