/*
 * Feeds a script's steps to the program poll by poll. ScriptInFront lets the script go first and
 * holds the keys typed meanwhile until it is done.
 */
#include "host/script_player.h"

#include <cstdio>

#include "host/png.h"
#include "platform/keyboard.h"
#include "platform/output_name.h"
#include "platform/shown.h"

namespace lifebench {

bool ScriptPlayer::poll() {
  while (next_ < script_.size()) {
    const ScriptStep& step = script_[next_];
    switch (step.kind) {
      case ScriptStep::Kind::Snap: {
        std::string why;  // save_screen has told it on standard error
        if (!kept_off_.empty() && same_output_name(step.path, kept_off_)) {
          std::fprintf(stderr, "lifebench: snap:%s: not written, the run is being recorded there\n",
                       shown(step.path).c_str());
          snap_failed_ = true;
        } else if (!save_screen(step.path, why)) {
          snap_failed_ = true;
        }
        ++next_;
        continue;
      }
      case ScriptStep::Kind::Wait:
        if (waited_ < step.polls) {
          // Polls with a key still waiting don't count. A Wait of 2 returns at two empty polls,
          // and the third goes on to the next step.
          if (!kbd_waiting()) ++waited_;
          return false;
        }
        waited_ = 0;
        ++next_;
        continue;
      case ScriptStep::Kind::Key:
        if (kbd_waiting()) return false;
        kbd_type(step.word, step.shift);
        ++next_;
        return true;
    }
  }
  return false;
}

void ScriptInFront::poll() {
  player_.poll();
  if (!player_.done()) return;
  while (!held_.empty() && kbd_type(held_.front().word, held_.front().shift)) held_.pop_front();
  // Keys the buffer had no room for are dropped, so none turn up later behind newer ones.
  held_.clear();
}

void ScriptInFront::type(Keystroke k) {
  if (!player_.done()) {
    // Keys beyond one buffer's worth are dropped.
    if (held_.size() < static_cast<std::size_t>(kKeyBufferSize)) held_.push_back(k);
    return;
  }
  kbd_type(k.word, k.shift);
}

}  // namespace lifebench
