// The pattern file named on the command line: read before any window opens,
// so that a file that cannot be read stops the program at once, and opened
// once the program has started (cells/opening.h: stamped at once, centred,
// and held as the stamp in hand). A file dropped on the window or the page
// is read the same way.
#pragma once

#include <optional>
#include <string>

#include "cells/formats/patternfile.h"

namespace lifebench {

struct start_pattern {
  std::string path;    // where it was read from (cells/stampname.h, find_stamp)
  stamp_source stamp;  // what it holds
};

// Reads the file named `name` as "Read stamp from disk" reads a typed name:
// found as given, or in images/ or the installed samples (from the build
// folder, the source's: platform/samples.h) when it names no folder; any format, gzip'd or not; of a pattern larger than the world
// its middle is kept (read_file_to_open). Refused with a one-line reason, its
// control characters shown as escapes (platform/shown.h, escaped), when it
// cannot be read or holds no stamp.
std::optional<start_pattern> read_start_pattern(const std::string& name, std::string& error);

}  // namespace lifebench
