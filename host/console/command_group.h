// A command run on the program's own terminal in a process group of its
// own, as a shell runs a job: a hang-up then reaches everything the command
// started (a shell's children included) and nothing of the program's own
// group, which may hold the processes the program was started beside.
//
// When the program's group holds the foreground of the terminal on standard
// input, the command's group holds it while the command runs, so that the
// command reads the terminal and Ctrl-C, Ctrl-\ and Ctrl-Z typed there are
// its own; the terminal comes back when the command ends. Ctrl-Z stopping
// the command stops the program with it (its own shell sees it stop, as
// before); continued in the foreground, it gives the terminal back to the
// command and continues it.
//
// Use: prepare() the spawn attributes and file actions, posix_spawn,
// started(pid); then stopped() whenever waitpid (with WUNTRACED when
// watch_stops()) says the command stopped; hang_up() to end the command;
// the destructor takes the terminal back.
#pragma once

#include <spawn.h>
#include <sys/types.h>

namespace lifebench {

class CommandGroup {
 public:
  CommandGroup() = default;
  ~CommandGroup() { take_terminal(); }
  CommandGroup(const CommandGroup&) = delete;
  CommandGroup& operator=(const CommandGroup&) = delete;

  // The child leads a new process group, and takes the terminal's
  // foreground before it runs the command when this process's group holds
  // it now. Answers false when the attributes could not be set.
  bool prepare(posix_spawnattr_t& attr, posix_spawn_file_actions_t& actions);
  // The child started (its process id, the group's id).
  void started(pid_t pid) { group_ = pid; }

  // Whether the command runs on a terminal, where it may be stopped (Ctrl-Z,
  // or reading it from the background), so that a stop must be looked for
  // (waitpid with WUNTRACED).
  bool watch_stops() const { return group_ > 0 && terminal_; }
  // The command stopped: the terminal is taken back and this process
  // stops; once continued, the command is continued, holding the terminal
  // again when this process is in the foreground.
  void stopped();

  // Ends the command as a terminal's hang-up does: SIGHUP (and SIGCONT) to
  // its group and to the group the command put in the terminal's
  // foreground, if another; SIGKILL to them when the command has not ended
  // after `grace_ms` milliseconds. The command is reaped and the terminal
  // taken back.
  void hang_up(int grace_ms);

 private:
  void give_terminal();
  void take_terminal();

  pid_t group_ = -1;
  bool terminal_ = false;  // standard input is this process's controlling terminal
  bool handed_ = false;    // the command holds its foreground
};

}  // namespace lifebench
