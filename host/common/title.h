// The title the window and the page show (document.title): the program's
// name, the world's generation and population, its rule when that is not
// Life, and what the host is doing:
//
//   lifebench - generation 1234 - population 567 - rule B36/S23 - paused - recording
//
// " - rule R" while the world runs a rule R other than Life, " - paused"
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
