// Reading the text screen in tests.
#pragma once

#include <string>

#include "host/common/text_screen.h"

namespace lifebench {

// The characters of one row of the screen, trailing blanks dropped.
std::string row_text(const TextScreen& screen, int row);

}  // namespace lifebench
