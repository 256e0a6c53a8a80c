#include "host/stdin_line.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/signals.h"

namespace lifebench {
namespace {

// What was read from standard input and not yet handed out.
std::string ahead;
std::size_t ahead_pos = 0;

// Waits until standard input has something (or its end), then reads a block
// of it into `ahead`; false at its end or on an error.
bool read_ahead() {
  char block[4096];
  for (;;) {
    end_if_signalled();
    pollfd in[2] = {{STDIN_FILENO, POLLIN, 0}, {ending_signal_fd(), POLLIN, 0}};
    const nfds_t n = in[1].fd >= 0 ? 2 : 1;
    if (::poll(in, n, -1) < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;
    }
    if (n == 2 && (in[1].revents & POLLIN) != 0) continue;  // a signal: ended above
    if (in[0].revents == 0) continue;
    const ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return false;
    ahead.assign(block, static_cast<std::size_t>(got));
    ahead_pos = 0;
    return true;
  }
}

}  // namespace

bool read_stdin_line(std::string& line, std::size_t max) {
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

}  // namespace lifebench
