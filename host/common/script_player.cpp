#include "host/common/script_player.h"

#include "platform/keyboard.h"

namespace lifebench {

bool ScriptPlayer::poll() {
  while (next_ < script_.size()) {
    const ScriptStep& step = script_[next_];
    switch (step.kind) {
      case ScriptStep::Kind::Snap: {
        std::string why;  // the writer has told it on standard error
        if (!snapshot_(step.path, why)) snap_failed_ = true;
        ++next_;
        continue;
      }
      case ScriptStep::Kind::Wait:
        if (waited_ < step.polls) {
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

}  // namespace lifebench
