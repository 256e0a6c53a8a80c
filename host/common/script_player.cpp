#include "host/common/script_player.h"

#include <cstdio>

#include "platform/keyboard.h"
#include "platform/output_name.h"
#include "platform/program_link.h"
#include "platform/shown.h"

namespace lifebench {

bool ScriptPlayer::poll() {
  while (next_ < script_.size()) {
    const ScriptStep& step = script_[next_];
    switch (step.kind) {
      case ScriptStep::Kind::Snap: {
        std::string why;  // the writer has told it on standard error
        if (!kept_off_.empty() && same_output_name(step.path, kept_off_)) {
          std::fprintf(stderr, "lifebench: snap:%s: not written, the run is being recorded there\n",
                       shown(step.path).c_str());
          snap_failed_ = true;
        } else if (!snapshot_(step.path, why)) {
          snap_failed_ = true;
        }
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
      case ScriptStep::Kind::Action:
      case ScriptStep::Kind::Pointer:
        // Like a key: at a poll with the buffer empty, and the poll's last
        // step, so the program has taken it before the next one comes.
        if (kbd_waiting()) return false;
        ++next_;
        if (step.kind == ScriptStep::Kind::Action) {
          request_action(step.action);
        } else {
          screen_pointer(step.pointer);
        }
        return true;
    }
  }
  return false;
}

}  // namespace lifebench
