/*
 * Holds real keystrokes back while player_ runs, then passes them to the keyboard buffer.
 */
#include "host/common/script_in_front.h"

#include <cstddef>

namespace lifebench {

void ScriptInFront::poll() {
  player_.poll();
  if (!player_.done()) return;
  while (!held_.empty() && kbd_type(held_.front().word, held_.front().shift)) held_.pop_front();
  // player_ stays done, so type() adds nothing here again.
  held_.clear();
}

void ScriptInFront::type(Keystroke k) {
  if (!player_.done()) {
    if (held_.size() < static_cast<std::size_t>(kKeyBufferSize)) held_.push_back(k);
    return;
  }
  kbd_type(k.word, k.shift);
}

}  // namespace lifebench
