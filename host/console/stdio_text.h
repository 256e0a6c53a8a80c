// The text screen on the process's own standard input and output: the
// headless host's always, and the window host's while it has no window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lifebench {

// Writes `text` on standard output and flushes it.
void stdio_text_write(std::string_view text);

// Reads one line from standard input as fgets does: at most max - 1
// characters, the line break included if it fits, every byte kept as read.
// False when nothing could be read (the input is used up); for max 1 true
// with nothing read, for max 0 false. Input is read ahead in blocks and kept
// for the next call. While it waits, a signal that ends the run
// (platform/signals.h) ends the process at once, as Exit does.
bool stdio_text_read_line(std::string& line, std::size_t max);

// Flushes standard output, then runs `line` through the interpreter on the
// standard streams (run_in_terminal, host/console/shell.h).
int stdio_run_command(const std::string& line);

}  // namespace lifebench
