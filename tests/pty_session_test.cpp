/*
 * Runs real child programs on a terminal and checks what they leave on a text screen. The tests
 * have to keep calling read() to carry output to the screen, while key() sends input the other
 * way. Waiting loops have a steady-clock deadline, so a silent child fails the test instead of
 * holding it up.
 */
#include "host/console/pty_session.h"

#include <poll.h>
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/text_rows.h"

namespace lifebench {
namespace {

using Clock = std::chrono::steady_clock;

// Serves the session until the program ends or `seconds` pass; answers
// whether it ended.
bool run_until_end(PtySession& session, double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (session.running()) {
    if (Clock::now() >= end) return false;
    // Waits at most 20 ms, so the program's end and the deadline are noticed even without output.
    // With no descriptor, the count of 0 makes poll a plain sleep.
    pollfd in{session.fd(), POLLIN, 0};
    ::poll(&in, session.fd() >= 0 ? 1 : 0, 20);
    session.read();
  }
  return true;
}

TEST(PtySession, AProgramWritesOnTheTextScreenOnATerminalOfItsOwn) {
  TextScreen screen;
  PtySession session(screen);
  ASSERT_TRUE(session.start({"/bin/sh", "-c",
                             "stty size; echo \"TERM=$TERM\"; test -t 0 && echo tty; "
                             "ls /proc/self/fd | tr '\\n' ' '; echo"}));
  ASSERT_TRUE(run_until_end(session, 10));
  EXPECT_EQ(row_text(screen, 0), "25 80");
  EXPECT_EQ(row_text(screen, 1), "TERM=vt100");
  EXPECT_EQ(row_text(screen, 2), "tty");
  EXPECT_EQ(row_text(screen, 3), "0 1 2 3") << "the terminal and ls's own directory, nothing of ours";
  EXPECT_FALSE(session.running());
}

// The low byte of each code is the character: 0x61 a, 0x78 x, 0x08 Backspace, 0x62 b, 0x0D Enter,
// so the shell reads "ab".
TEST(PtySession, KeysReachTheProgramThroughTheTerminal) {
  TextScreen screen;
  PtySession session(screen);
  ASSERT_TRUE(session.start({"/bin/sh", "-c", "read a; echo \"got $a\"; cat; echo cat ended"}));
  // The line discipline edits the line: "x" erased by Backspace.
  for (std::uint16_t k : {0x1E61, 0x2D78, 0x0E08, 0x3062, 0x1C0D}) session.key(k);
  // Ctrl-D ends cat's input.
  session.key(0x2004);
  ASSERT_TRUE(run_until_end(session, 10));
  EXPECT_EQ(row_text(screen, 0), "ab");
  EXPECT_EQ(row_text(screen, 1), "got ab");
  EXPECT_EQ(row_text(screen, 2), "cat ended");
}

TEST(PtySession, CtrlCInterruptsTheProgramAndNotThisProcess) {
  TextScreen screen;
  PtySession session(screen);
  // The trap is set before "ready" is printed, so waiting for that word keeps Ctrl-C from killing
  // the shell early. sleep runs in the background because a shell delays a trap until its
  // foreground command ends, whereas wait is interrupted at once.
  ASSERT_TRUE(session.start({"/bin/sh", "-c", "trap 'echo interrupted; exit 3' INT; echo ready; sleep 30 & wait"}));
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (row_text(screen, 0) != "ready" && Clock::now() < end) {
    pollfd in{session.fd(), POLLIN, 0};
    ::poll(&in, 1, 20);
    session.read();
  }
  session.key(0x2E03);
  const auto start = Clock::now();
  ASSERT_TRUE(run_until_end(session, 10));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  // The terminal echoes ^C without a newline, so the trap's output follows on the same row.
  EXPECT_EQ(row_text(screen, 1), "^Cinterrupted");
}

TEST(PtySession, AProgramThatCannotStartIsReported) {
  TextScreen screen;
  PtySession session(screen);
  EXPECT_FALSE(session.start({"/nonexistent/interpreter"}));
  EXPECT_FALSE(session.running());
  // Here the path names a plain text file, not a program, unlike the missing path above.
  PtySession not_executable(screen);
  EXPECT_FALSE(not_executable.start({"/etc/hostname"}));
}

TEST(PtySession, HangingUpEndsAProgramStillRunning) {
  TextScreen screen;
  PtySession session(screen);
  ASSERT_TRUE(session.start({"/bin/sleep", "30"}));
  EXPECT_TRUE(session.running());
  const auto start = Clock::now();
  session.hang_up();
  // Far less than the 30 seconds of sleep, so the child was ended and not waited out.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  EXPECT_FALSE(session.running());
}

}  // namespace
}  // namespace lifebench
