/*
 * Runs one command on a new pseudo-terminal and carries bytes both ways: read() drains the master
 * side into the terminal emulation, which hands keystrokes and its own answers back through
 * send(). The descriptor and the process end separately, so master_ may be closed while the
 * process runs, and exited_ may be set while output still waits to be read. Once exited_ is set,
 * the process id is neither waited for nor signalled again.
 */
#include "host/console/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include "host/console/shell.h"

extern char** environ;

namespace lifebench {
namespace {

constexpr unsigned kCloseRangeCloexec = 4;  // CLOSE_RANGE_CLOEXEC
constexpr int kHangUpGraceMs = 500;

void sleep_ms(long ms) {
  timespec t{ms / 1000, (ms % 1000) * 1'000'000};
  nanosleep(&t, nullptr);
}

}  // namespace

// The callback holds this object's address, so the object must stay where it was built.
PtySession::PtySession(TextScreen& screen) : terminal_(screen, [this](std::string_view b) { send(b); }) {}

// A successful start sets pid_ for good, so an object runs one command at most; after a failed
// start it may be tried again.
bool PtySession::start(const std::vector<std::string>& argv_in) {
  if (argv_in.empty() || pid_ > 0) return false;
  // Everything the child needs is made before the fork: after it, only calls
  // that are safe between fork and exec.
  std::vector<std::string> args = argv_in;
  std::vector<std::string> env;
  // Inherited COLUMNS and LINES describe another terminal and could override the size set below.
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "TERM=", 5) != 0 && std::strncmp(*e, "COLUMNS=", 8) != 0 && std::strncmp(*e, "LINES=", 6) != 0)
      env.emplace_back(*e);
  env.emplace_back("TERM=vt100");
  std::vector<char*> argv = c_strings(args);
  std::vector<char*> envp = c_strings(env);

  // The child reports a failed exec through this pipe; a successful one
  // closes it unwritten.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  winsize size{};
  size.ws_row = kTextRows;
  size.ws_col = kTextColumns;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (pid == 0) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD, SIGHUP, SIGTERM, SIGXFSZ})
      sigaction(sig, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Marks descriptors from 3 up close-on-exec instead of closing them, because the report pipe
    // must still work if execve fails.
    if (syscall(SYS_close_range, 3u, ~0u, kCloseRangeCloexec) != 0)
      for (int fd = 3; fd < 1024; ++fd) fcntl(fd, F_SETFD, FD_CLOEXEC);
    execve(argv[0], argv.data(), envp.data());
    const int why = errno;
    [[maybe_unused]] ssize_t n = write(report[1], &why, sizeof why);
    _exit(127);
  }
  // While the parent held this end open, the read below would never see end of file after a
  // successful exec.
  close(report[1]);
  int why = 0;
  ssize_t n;
  while ((n = ::read(report[0], &why, sizeof why)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  // 0 bytes means exec closed the pipe; anything else is a failed start, whose child is reaped
  // here.
  if (n != 0) {
    close(master);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return false;
  }
  master_ = master;
  pid_ = pid;
  // read() and send() count on EAGAIN to return instead of blocking.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  return true;
}

void PtySession::read() {
  char buf[4096];
  while (master_ >= 0) {
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) {
      terminal_.feed(std::string_view(buf, static_cast<std::size_t>(n)));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // End of file or EIO: no one holds the terminal's other side any more.
    close_master();
  }
}

bool PtySession::running() {
  if (pid_ <= 0) return false;
  if (!exited_ && waitpid(pid_, nullptr, WNOHANG) == pid_) exited_ = true;
  if (!exited_) return true;
  // Read after the exit is noticed, so the program's last output is already waiting and none is
  // lost.
  read();
  close_master();
  return false;
}

void PtySession::send(std::string_view bytes) {
  while (master_ >= 0 && !bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The program does not read its input: wait a little, then drop the rest.
      pollfd out{master_, POLLOUT, 0};
      if (::poll(&out, 1, 100) > 0) continue;
    }
    return;
  }
}

void PtySession::close_master() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

void PtySession::hang_up() {
  close_master();
  if (pid_ <= 0 || exited_) return;
  // forkpty made the child a session leader, so its process id also names its group.
  kill(-pid_, SIGHUP);
  kill(pid_, SIGHUP);
  for (int waited = 0; waited < kHangUpGraceMs; waited += 10) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      exited_ = true;
      return;
    }
    sleep_ms(10);
  }
  kill(-pid_, SIGKILL);
  kill(pid_, SIGKILL);
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  exited_ = true;
}

}  // namespace lifebench
