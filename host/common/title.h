// The title the window and the page show (document.title): the program's
// name, the world's generation and population, its rule when that is not
// Life, and what the host is doing:
//
//   lifebench - generation 1234 - population 567 - rule B36/S23 - speed 120/s - paused - recording
//
// " - rule R" while the world runs a rule R other than Life, " - speed
// 120/s" (" - full speed") while the run speed is not the default 60/s
// (platform/run_speed.h), " - paused"
// while the world is paused, " - recording" while Shift-F12
// records, and a notice last (a picture or recording that could not be
// written) while one is to be shown. Without a world status only the name
// and the rest.
#pragma once

#include <optional>
#include <string>

#include "platform/program_link.h"

namespace lifebench {

struct TitleState {
  std::optional<WorldStatus> world;
  bool recording = false;
  std::string notice;  // empty: none
};

std::string title_text(const TitleState& state);

}  // namespace lifebench
