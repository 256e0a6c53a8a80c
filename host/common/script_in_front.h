// A key script played in front of the real keyboard (the window's, the
// page's): keys typed while the script still plays wait behind it (as many
// as the keyboard buffer holds, later ones dropped), and go into the buffer
// once it is done.
#pragma once

#include <deque>
#include <utility>

#include "host/common/script_player.h"
#include "platform/keyboard.h"
#include "platform/script.h"

namespace lifebench {

class ScriptInFront {
 public:
  ScriptInFront(KeyScript script, SnapshotWriter snapshot) : player_(std::move(script), std::move(snapshot)) {}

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
