// Lines from the process's standard input, for the text screen of a host
// that has no window: the headless host, and the window host before its
// window opens.
#pragma once

#include <cstddef>
#include <string>

namespace lifebench {

// Reads one line as fgets does: at most max - 1 bytes (a NUL byte is kept
// as any other), the line break included if it fits; false at end of input
// with nothing read. Input is read ahead in blocks and kept for the next
// call. While it waits, a signal that ends the run (platform/signals.h)
// ends the process at once, as Exit does.
bool read_stdin_line(std::string& line, std::size_t max);

}  // namespace lifebench
