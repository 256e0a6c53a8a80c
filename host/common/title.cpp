#include "host/common/title.h"

namespace lifebench {

std::string title_text(const TitleState& state) {
  std::string title = "lifebench";
  if (state.world) {
    title += " - generation " + std::to_string(state.world->generation) + " - population " +
             std::to_string(state.world->population);
    if (!state.world->rule.empty()) title += " - rule " + state.world->rule;
    if (state.world->paused) title += " - paused";
  }
  if (state.recording) title += " - recording";
  if (!state.notice.empty()) title += " - " + state.notice;
  return title;
}

}  // namespace lifebench
