/*
 * Builds the title by appending optional parts to a fixed name, in one fixed order. Each part
 * brings its own leading " - ", so a part left out leaves no stray separator.
 */
#include "host/common/title.h"

#include "platform/run_speed.h"

namespace lifebench {

std::string title_text(const TitleState& state) {
  std::string title = "lifebench";
  if (state.world) {
    title += " - generation " + std::to_string(state.world->generation) + " - population " +
             std::to_string(state.world->population);
    if (!state.world->rule.empty()) title += " - rule " + state.world->rule;
    if (state.world->speed != kDefaultSpeed) {
      const std::string speed = speed_text(state.world->speed);
      // Text for full speed stands alone; any other gets "speed" before it, as in "speed 120/s".
      title += state.world->speed == kFullSpeed ? " - " + speed : " - speed " + speed;
    }
    if (!state.world->view.empty()) title += " - " + state.world->view;
    if (state.world->paused) title += " - paused";
  }
  // "recording to NAME" says it once: no "recording" before it.
  if (state.recording && state.notice.rfind("recording to ", 0) != 0) title += " - recording";
  if (!state.notice.empty()) title += " - " + state.notice;
  return title;
}

}  // namespace lifebench
