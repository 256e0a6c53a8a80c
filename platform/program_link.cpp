/*
 * Holds two function pointers that are set from one side and called from the other; while one is
 * null, a status request gives nullopt and a click is ignored.
 */
#include "platform/program_link.h"

namespace lifebench {
namespace {

StatusSource status_source = nullptr;
ClickTarget click_target = nullptr;

}  // namespace

void set_status_source(StatusSource source) { status_source = source; }

std::optional<WorldStatus> world_status() {
  if (!status_source) return std::nullopt;
  return status_source();
}

void set_click_target(ClickTarget target) { click_target = target; }

void screen_clicked(int x, int y) {
  if (click_target) click_target(x, y);
}

void reset_program_link() {
  status_source = nullptr;
  click_target = nullptr;
}

}  // namespace lifebench
