#include "host/console/command_group.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace lifebench {
namespace {

// tcsetpgrp from a background group would stop this process with SIGTTOU:
// blocked meanwhile, as a shell does.
void set_foreground(pid_t group) {
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  tcsetpgrp(STDIN_FILENO, group);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

bool in_foreground() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

// Whether `pid` has ended (or is no longer ours to wait for); reaps it.
bool ended(pid_t pid) {
  pid_t done;
  while ((done = waitpid(pid, nullptr, WNOHANG)) < 0 && errno == EINTR) {
  }
  return done != 0;
}

}  // namespace

bool CommandGroup::prepare(posix_spawnattr_t& attr, posix_spawn_file_actions_t& actions) {
  short flags = 0;
  if (posix_spawnattr_getflags(&attr, &flags) != 0 || posix_spawnattr_setpgroup(&attr, 0) != 0 ||
      posix_spawnattr_setflags(&attr, static_cast<short>(flags | POSIX_SPAWN_SETPGROUP)) != 0)
    return false;
  // tcgetpgrp fails unless standard input is the controlling terminal.
  terminal_ = tcgetpgrp(STDIN_FILENO) > 0;
  // The child takes the foreground itself before it runs the command, so
  // that it never reads the terminal from the background.
  handed_ = terminal_ && in_foreground();
  return !handed_ || posix_spawn_file_actions_addtcsetpgrp_np(&actions, STDIN_FILENO) == 0;
}

void CommandGroup::give_terminal() {
  set_foreground(group_);
  handed_ = true;
}

void CommandGroup::take_terminal() {
  if (!handed_) return;
  set_foreground(getpgrp());
  handed_ = false;
}

void CommandGroup::stopped() {
  take_terminal();
  // Stops here until continued (at once when SIGTSTP is ignored, or the
  // group is orphaned and nobody could continue it).
  kill(getpid(), SIGTSTP);
  if (in_foreground()) give_terminal();
  kill(-group_, SIGCONT);
}

void CommandGroup::hang_up(int grace_ms) {
  if (group_ <= 0) return;
  // The group holding the terminal: the command's, or a job an
  // interactive shell started there.
  const pid_t foreground = handed_ ? tcgetpgrp(STDIN_FILENO) : -1;
  const pid_t groups[2] = {group_, foreground > 0 && foreground != group_ && foreground != getpgrp() ? foreground : -1};
  for (const pid_t g : groups) {
    if (g <= 0) continue;
    kill(-g, SIGHUP);
    kill(-g, SIGCONT);
  }
  bool gone = false;
  for (int waited = 0; waited < grace_ms && !(gone = ended(group_)); waited += 10) {
    timespec t{0, 10'000'000};
    nanosleep(&t, nullptr);
  }
  if (!gone) {
    for (const pid_t g : groups)
      if (g > 0) kill(-g, SIGKILL);
    while (waitpid(group_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  take_terminal();
  group_ = -1;
}

}  // namespace lifebench
