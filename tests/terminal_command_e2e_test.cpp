// A command the headless program runs on the terminal it was started from,
// end to end: the real program on a pseudo-terminal, started by a shell
// that leads the terminal's session (setsid --ctty), as a shell in a
// terminal window starts it. The command holds the terminal's foreground
// in a process group of its own while it runs, the program has the
// terminal back once it ends, and an ending signal reaches the job an
// interactive shell runs there.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/process.h"

namespace lifebench::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kProgram = LIFEBENCH_BINARY;
// Utilities, Disk, DOS shell, then (once the command has ended and a key
// has brought the picture back) "Read stamp from disk", which asks for a
// name on the terminal.
const std::string kCommandThenPrompt = "[/] [U] [D] [D] [SPACE] [/] [B] [D] [R] wait:2";

// The program on a new pseudo-terminal, started by a shell that leads the
// terminal's session, prints "ENDED status" when the program has ended
// and then waits for a line.
class TerminalRun {
 public:
  TerminalRun(const std::string& keys, const std::vector<std::pair<std::string, std::string>>& env) {
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, nullptr) != 0) return;
    SpawnOptions options;
    options.in = options.out = options.err = slave;
    options.close_fds = {master_};
    options.set_env = env;
    options.set_env.emplace_back("PS1", "$ ");
    options.unset_env = {"ENV"};
    options.cwd = LIFEBENCH_IMAGES "/..";
    leader_ = spawn({"/usr/bin/setsid", "--ctty", "/bin/sh", "-c", "\"$@\"; echo \"ENDED $?\"; read line", "sh",
                     kProgram, "--headless", "--keys", keys},
                    options);
    close(slave);
    const auto end = Clock::now() + 10s;
    std::vector<pid_t> children;
    while ((children = children_of(leader_)).empty() && Clock::now() < end) std::this_thread::sleep_for(10ms);
    if (children.size() == 1) program_ = children[0];
  }
  ~TerminalRun() {
    if (leader_ > 0) {
      kill(leader_, SIGKILL);
      waitpid(leader_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  pid_t program() const { return program_; }
  void type(const std::string& text) {
    ASSERT_EQ(write(master_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // Reads the terminal until `pattern` matches what was printed since the
  // last match (false when 10 s pass first); `match` takes the match.
  bool wait_for(const std::regex& pattern, std::smatch* match = nullptr) {
    const auto end = Clock::now() + 10s;
    for (;;) {
      std::smatch m;
      if (std::regex_search(text_, m, pattern)) {
        if (match != nullptr) *match = m;
        text_ = m.suffix();
        return true;
      }
      if (Clock::now() >= end || !read_some(end)) return false;
    }
  }
  // The program's exit status, or -1 when it did not end within 10 s.
  int wait() {
    std::smatch m;
    return wait_for(std::regex("ENDED ([0-9]+)"), &m) ? std::stoi(m[1]) : -1;
  }
  const std::string& printed() const { return text_; }

 private:
  bool read_some(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(std::max<long>(left, 0))) <= 0) return false;
    char buf[4096];
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    text_.append(buf, static_cast<std::size_t>(n));
    return true;
  }

  int master_ = -1;
  pid_t leader_ = -1, program_ = -1;
  std::string text_;
};

TEST(TerminalCommand, TheCommandReadsTheTerminalAndGivesItBack) {
  // cat, no shell: it keeps no process group of its own, and reading the
  // terminal from the background would stop it (SIGTTIN).
  TerminalRun run(kCommandThenPrompt, {{"COMSPEC", "/bin/cat"}});
  ASSERT_GT(run.program(), 0) << "the program did not start";
  run.type("typed to cat\n");
  // The terminal's echo, then cat's copy.
  ASSERT_TRUE(run.wait_for(std::regex("typed to cat\r?\n(.|\n)*typed to cat"))) << run.printed();
  run.type("\x04");  // Ctrl-D: cat's end of input
  // The stamp prompt reads the terminal too: the program has it back.
  ASSERT_TRUE(run.wait_for(std::regex("Enter the base file name: "))) << run.printed();
  run.type("glider\n");
  EXPECT_EQ(run.wait(), 0) << run.printed();
}

TEST(TerminalCommand, AnEndingSignalEndsTheJobTheShellRunsOnTheTerminal) {
  // An interactive shell on a terminal runs a job in a process group of its
  // own and gives it the terminal's foreground: the hang-up reaches it
  // there, as a terminal's own hang-up would.
  for (const int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    TerminalRun run(kCommandThenPrompt, {{"SHELL", "/bin/sh"}, {"COMSPEC", ""}});
    ASSERT_GT(run.program(), 0) << "the program did not start";
    ASSERT_TRUE(run.wait_for(std::regex(R"(\$ $)"))) << "no shell prompt; printed: " << run.printed();
    run.type("sh -c 'echo \"J$$\"; exec sleep 314'\n");
    std::smatch job;
    ASSERT_TRUE(run.wait_for(std::regex("J([0-9]+)"), &job)) << run.printed();
    const pid_t sleeper = std::stoi(job[1]);
    std::this_thread::sleep_for(100ms);  // into the sleep
    kill(run.program(), sig);
    EXPECT_EQ(run.wait(), 128 + sig) << run.printed();
    const bool ended = ends_within(sleeper, 2s);
    EXPECT_TRUE(ended) << "the job still runs";
    if (!ended) kill(sleeper, SIGKILL);
  }
}

}  // namespace
}  // namespace lifebench::testing
