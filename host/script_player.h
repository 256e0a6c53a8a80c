// Plays a key script into the BIOS keyboard buffer, one step per keyboard
// poll, by the rules of host/headless_host.h. The headless host uses it as
// its only keyboard; the window and web hosts play it in front of the real
// keyboard (ScriptInFront).
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>

#include "host/pc_keys.h"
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
  // A file no Snap step may write (the run's recording): such a step is
  // told on standard error and counts as failed, and the file is left
  // alone.
  void keep_off(std::string path) { kept_off_ = std::move(path); }

 private:
  KeyScript script_;
  std::string kept_off_;
  bool snap_failed_ = false;
  std::size_t next_ = 0;
  long waited_ = 0;
};

// A key script played in front of the real keyboard: keys typed while the
// script still plays wait behind it (as many as the keyboard buffer holds,
// later ones dropped), and go into the buffer once it is done.
class ScriptInFront {
 public:
  explicit ScriptInFront(KeyScript script) : player_(std::move(script)) {}

  // One keyboard poll: the script's step (ScriptPlayer::poll); once the
  // script is done, the held keys typed, as many as the buffer takes (the
  // rest dropped, as a full buffer drops keys).
  void poll();
  // A key from the real keyboard: held while the script plays, else typed.
  void type(Keystroke k);

 private:
  ScriptPlayer player_;
  std::deque<Keystroke> held_;
};

}  // namespace lifebench
