// The picture a text pad should show, made from the backdrop and box calls
// themselves.
#pragma once

#include <string>

#include "capture/png.h"

namespace lifebench::testing {

// The screen as it would look with a text pad for `text` at (x, y) in
// `style` drawn over the present screen, which is left as it is.
Picture pad_picture(int x, int y, const std::string& text, int style);

}  // namespace lifebench::testing
