// A command run on a pseudo-terminal whose screen is the text screen: the
// program's output goes through the terminal emulation (host/console/terminal.h)
// into a TextScreen, and keystrokes typed go to the program as a terminal
// sends them.
//
// - start() runs argv[0] (a path) with the arguments, in a session of its
//   own whose controlling terminal is a new pseudo-terminal of 80 x 25
//   (so Ctrl-C and Ctrl-D typed reach it through the terminal's line
//   discipline, never this process), with TERM=vt100 and the rest of the
//   environment as it is, signals at their default actions, and no
//   descriptor of this process but the terminal. It answers false when the
//   program could not be started (no such file, not executable): nothing
//   runs then.
// - fd() is readable when the program wrote something or ended; read()
//   takes all that is there, without waiting, onto the screen.
// - running() is true until the program has ended and everything it wrote
//   is on the screen. A program that leaves children behind it holding the
//   terminal ends all the same when it ends.
// - The destructor (and hang_up()) ends a program still running: the
//   terminal is hung up (SIGHUP to its process group), and after a short
//   grace SIGKILL.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/console/terminal.h"
#include "host/common/text_screen.h"

namespace lifebench {

class PtySession {
 public:
  explicit PtySession(TextScreen& screen);
  ~PtySession() { hang_up(); }
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  bool start(const std::vector<std::string>& argv);
  int fd() const { return master_; }
  void read();
  void key(std::uint16_t word) { terminal_.key(word); }
  bool running();
  void hang_up();

 private:
  void send(std::string_view bytes);
  void close_master();

  Terminal terminal_;
  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
};

}  // namespace lifebench
