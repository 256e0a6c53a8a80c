// The title the window and the page show (document.title): the program's
// name, the world's generation and population, its rule when that is not
// Life, its size and view when they are not the system's, and what the host
// is doing:
//
//   lifebench - generation 1234 - population 567 - rule B36/S23 - speed 120/s - paused - recording
//   lifebench - generation 9 - population 80 - world 1024x1024 - view 448,482 at 2 px a cell
//
// " - rule R" while the world runs a rule R other than Life, " - speed
// 120/s" (" - full speed") while the run speed is not the default 60/s
// (platform/run_speed.h), the world and its view (WorldStatus::view) unless
// the system's world is shown whole at 5 pixels a cell, " - paused"
// while the world is paused, " - recording" while Shift-F12
// records (left out when the notice itself begins "recording to"), and a
// notice last (a picture or recording that could not be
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
