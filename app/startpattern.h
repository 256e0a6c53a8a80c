// The pattern file named on the command line: read before any window opens,
// so that a file that cannot be read stops the program at once, and chosen
// once the program has started as "Read stamp from disk" chooses a file.
#pragma once

#include <optional>
#include <string>

#include "cells/patternfile.h"

namespace lifebench {

struct start_pattern {
  std::string path;    // where it was read from (cells/stampname.h, find_stamp)
  stamp_source stamp;  // what it holds
};

// Reads the file named `name` as "Read stamp from disk" reads a typed name:
// found as given, or in images/ or the installed samples when it names no
// folder; any format, gzip'd or not. Refused with a one-line reason, its
// control characters shown as escapes (platform/shown.h, escaped), when it
// cannot be read or holds no stamp.
std::optional<start_pattern> read_start_pattern(const std::string& name, std::string& error);

// Chooses the pattern once graphics are on and the world is clear: filnam,
// a stamp block of its size with its outline at the cursor.
void choose_start_pattern(const start_pattern& pattern);
// After the hint is boxed: the pad about an RLE file's rule (offer_rule,
// cells/stampfile.h), as reading it at the prompt shows; nothing for other
// files.
void tell_start_pattern_rule(const start_pattern& pattern);

}  // namespace lifebench
