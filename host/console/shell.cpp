#include "host/console/shell.h"

#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>

#include "platform/signals.h"

extern char** environ;

namespace lifebench {

std::string on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = dirs.substr(start, end - start);
    // An empty or relative entry would be the working directory: skipped.
    if (!dir.empty() && dir.front() == '/') {
      const std::string candidate = dir + "/" + name;
      struct stat st {};
      if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    if (end == dirs.size()) return "";
    start = end + 1;
  }
}

std::string interpreter_path() {
  for (const char* var : {"COMSPEC", "SHELL"}) {
    const char* value = std::getenv(var);
    if (value == nullptr || *value == '\0') continue;
    if (value[0] == '/') return value;
    // Never the working directory, which may be a folder of downloads.
    return on_path(value);
  }
  return "/bin/sh";
}

std::vector<std::string> interpreter_argv(const std::string& line) {
  std::vector<std::string> argv{interpreter_path()};
  if (!line.empty()) {
    argv.emplace_back("-c");
    argv.push_back(line);
  }
  return argv;
}

namespace {

// Ignores a signal for its lifetime and puts the old action back.
class IgnoredSignal {
 public:
  explicit IgnoredSignal(int sig) : sig_(sig) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(sig_, &ignore, &old_);
  }
  ~IgnoredSignal() { sigaction(sig_, &old_, nullptr); }
  IgnoredSignal(const IgnoredSignal&) = delete;
  IgnoredSignal& operator=(const IgnoredSignal&) = delete;

 private:
  int sig_;
  struct sigaction old_ {};
};

constexpr int kHangUpGraceMs = 500;

// Reaps the child if it has ended; true then.
bool reaped(pid_t pid) {
  int status = 0;
  pid_t done;
  while ((done = waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  return done != 0;  // ended, or no longer ours to wait for
}

// A signal ending the run came while the command ran: it is hung up, as
// when its terminal goes away, and killed after a short grace.
void hang_up(pid_t pid) {
  kill(pid, SIGHUP);
  kill(pid, SIGCONT);
  for (int waited = 0; waited < kHangUpGraceMs; waited += 10) {
    if (reaped(pid)) return;
    timespec t{0, 10'000'000};
    nanosleep(&t, nullptr);
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Waits for the child to end; a signal that ends the run ends the wait (and
// the process) at once.
void wait_for(pid_t pid) {
  const int child = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  while (!reaped(pid)) {
    pollfd in[2] = {{ending_signal_fd(), POLLIN, 0}, {child, POLLIN, 0}};
    // Without a descriptor for the child (an old kernel), it is looked at
    // every few milliseconds.
    ::poll(in, child >= 0 ? 2 : 1, child >= 0 ? -1 : 10);
    if (ending_signal() != 0) {
      if (child >= 0) close(child);
      hang_up(pid);
      end_if_signalled();
    }
  }
  if (child >= 0) close(child);
}

}  // namespace

std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

int run_in_terminal(const std::string& line) {
  std::vector<std::string> args = interpreter_argv(line);
  std::vector<char*> argv = c_strings(args);

  IgnoredSignal no_interrupt(SIGINT);
  IgnoredSignal no_quit(SIGQUIT);

  // The child gets the default actions back, so Ctrl-C reaches it and a
  // write past the file-size limit ends it as usual.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  const int err = posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (err != 0) return -1;

  wait_for(pid);
  // 127 from the child is how a shell reports that it could not run at all
  // only when it never started; posix_spawn has already told us it did.
  return 0;
}

}  // namespace lifebench
