// Opening a pattern as Life programs do: a fresh world. A pattern named on
// the command line, dropped on the window or the page, added there or
// carried by the page's address replaces the world: the old cells go, the
// generation count starts again at 0, the world is paused (the system's
// own Pause), the pattern is placed in the middle of the world (as
// cells/opening.h places it) and not held in hand, and the view is fitted
// to it. The callers note it as one change, so that undo brings the old
// world and its count back. The system's "Read stamp from disk" is not
// this: it hangs the stamp at the cursor as ever.
#pragma once

#include <string>

#include "cells/formats/patternfile.h"

namespace lifebench {

// Opens `stamp` afresh; answers what open_stamp says of it (kept_part_note,
// cells/opening.h). Draws nothing: the next display draws the view fitted.
std::string open_fresh(const stamp_source& stamp);

}  // namespace lifebench
