#include "host/console/stdio_text.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "host/console/shell.h"
#include "platform/signals.h"

namespace lifebench {
namespace {

// What was read from standard input and not yet handed out.
std::string ahead;
std::size_t ahead_pos = 0;

// Waits until standard input has something (or its end), then reads a block
// of it into `ahead`; false at its end or on an error. A signal that ends
// the run ends the wait, and the process.
bool read_ahead() {
  char block[4096];
  for (;;) {
    end_if_signalled();
    pollfd in[2] = {{STDIN_FILENO, POLLIN, 0}, {ending_signal_fd(), POLLIN, 0}};
    if (::poll(in, 2, -1) < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;
    }
    if ((in[1].revents & POLLIN) != 0 || in[0].revents == 0) continue;  // a signal: ended above
    const ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return false;
    ahead.assign(block, static_cast<std::size_t>(got));
    ahead_pos = 0;
    return true;
  }
}

}  // namespace

void stdio_text_write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

bool stdio_text_read_line(std::string& line, std::size_t max) {
  line.clear();
  if (max <= 1) return max == 1;
  while (line.size() < max - 1) {
    if (ahead_pos == ahead.size() && !read_ahead()) break;
    const char c = ahead[ahead_pos++];
    line.push_back(c);
    if (c == '\n') break;
  }
  return !line.empty();
}

int stdio_run_command(const std::string& line) {
  std::fflush(stdout);
  return run_in_terminal(line);
}

}  // namespace lifebench
