#include "platform/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/host.h"

namespace lifebench {
namespace {

volatile std::sig_atomic_t caught = 0;
// A pipe whose read end turns readable when a signal is caught: the handler
// writes one byte to it, which nobody reads.
int wake_pipe[2] = {-1, -1};

extern "C" void note_signal(int sig) {
  const int saved = errno;
  if (caught == 0) {
    caught = sig;
    if (wake_pipe[1] >= 0) {
      const char byte = 1;
      [[maybe_unused]] ssize_t n = write(wake_pipe[1], &byte, 1);
    }
  }
  errno = saved;
}

}  // namespace

void catch_ending_signals() {
  if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;
  struct sigaction note {};
  note.sa_handler = note_signal;
  // The others held while one is noted: one that came meanwhile would run
  // its handler first (on top of this one's) and be taken for the first.
  sigemptyset(&note.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&note.sa_mask, sig);
  // No SA_RESTART: a blocking call the signal interrupts ends with EINTR.
  note.sa_flags = 0;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    // One ignored when the program started (nohup, a job started in the
    // background by a script) stays ignored, as the user asked.
    struct sigaction was {};
    if (sigaction(sig, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
    sigaction(sig, &note, nullptr);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

int ending_signal() { return caught; }

int ending_signal_fd() { return wake_pipe[0]; }

void end_if_signalled() {
  if (const int sig = caught; sig != 0) platform_exit(128 + sig);
}

}  // namespace lifebench
