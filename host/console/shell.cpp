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

#include "host/console/command_group.h"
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

// Waits for the child to end, following it when it stops on its terminal;
// a signal that ends the run ends the wait (and the process) at once,
// hanging the command's whole group up.
void wait_for(pid_t pid, CommandGroup& command) {
  const int child = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  const int options = WNOHANG | (command.watch_stops() ? WUNTRACED : 0);
  for (;;) {
    int status = 0;
    pid_t done;
    while ((done = waitpid(pid, &status, options)) < 0 && errno == EINTR) {
    }
    if (done == pid && WIFSTOPPED(status)) {
      command.stopped();
      continue;
    }
    if (done != 0) break;  // ended, or no longer ours to wait for
    pollfd in[2] = {{ending_signal_fd(), POLLIN, 0}, {child, POLLIN, 0}};
    // Without a descriptor for the child (an old kernel), it is looked at
    // every few milliseconds; a stop tells no descriptor, so where one may
    // come it is looked for ten times a second.
    const int timeout = child < 0 ? 10 : command.watch_stops() ? 100 : -1;
    ::poll(in, child >= 0 ? 2 : 1, timeout);
    if (ending_signal() != 0) {
      if (child >= 0) close(child);
      command.hang_up(kHangUpGraceMs);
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
  // In a process group of its own, holding the terminal (host/console/command_group.h).
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  CommandGroup command;
  pid_t pid = 0;
  const int err = command.prepare(attr, actions) ? posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ) : -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (err != 0) return -1;
  command.started(pid);

  wait_for(pid, command);
  // 127 from the child is how a shell reports that it could not run at all
  // only when it never started; posix_spawn has already told us it did.
  return 0;
}

}  // namespace lifebench
