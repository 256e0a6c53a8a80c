// The window's own text screen under a virtual X server: lines typed into
// the window, the interactive interpreter on its pseudo-terminal, and F12
// pictures of the text screen compared with reference pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/png.h"
#include "support/picture_check.h"
#include "support/window_fixture.h"

namespace lifebench::testing {
namespace {

// The interpreter run by the probe's "[CTRL-R]": the system's plain shell,
// with a prompt of its own and no start-up file.
Child::Env shell_env(const std::string& comspec = "/bin/sh") {
  return Child::Env{{{"COMSPEC", comspec}, {"PS1", "$ "}}, {"ENV"}};
}

class WindowTextTest : public WindowTest {
 protected:
  // The F12 picture named `name` in the test's directory.
  Picture picture(const std::string& name) { return read_picture(dir_ + "/" + name); }

  // Waits for one of the probe's lines and fails the test without it.
  void expect_line(Child& probe, const std::string& line, Millis timeout = 10s) {
    EXPECT_TRUE(probe.wait_for_line(line, timeout)) << "waiting for \"" << line << "\"; read so far: "
                                                    << join(probe.lines());
  }
};

// The text cursor blinks: its cell is left out of window pictures.
template <int Row, int Col>
bool in_text_cell(int x, int y) {
  return x / 9 == Col && y / 14 == Row;
}

TEST_F(WindowTextTest, ALineTypedIntoTheWindowIsEchoedEditedAndRead) {
  const std::string snapshot = dir_ + "/screen.png";
  Child probe({kProbe, "--until", kEndKey, "--snapshot", snapshot}, dir_);
  const std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  type(window, {"a", "ctrl+t"});
  expect_line(probe, "[CTRL-T]");
  type(window, {"h", "e", "l", "l", "p", "BackSpace", "o", "space", "t", "h", "e", "r", "e", "F12"});
  std::this_thread::sleep_for(400ms);
  const Shot text = shoot(window);
  type(window, {"Return"});
  expect_line(probe, "line: hello there");
  const Shot after = shoot_after(probe, window, "k", "[k]");
  type(window, {"alt+x"});
  ASSERT_EQ(probe.wait(10s), 0) << probe.err();
  EXPECT_EQ(join(probe.lines()), "[a] [CTRL-T] line: hello there [k] [ALT-X]");

  // The prompt and the corrected line, at the top of a cleared screen; the
  // window shows it at scale 2, filling the window.
  const Picture prompt = picture("lifebench-0001.png");
  EXPECT_TRUE(matches_reference("text_line_input", prompt));
  ASSERT_EQ(text.width, 1440);
  ASSERT_EQ(text.height, 700);
  EXPECT_TRUE(shows_picture(text, prompt, 2, 0, 0, &in_text_cell<1, 11>));
  // Back in graphics the picture is the program's screen again.
  EXPECT_TRUE(shows_picture(after, read_picture(snapshot), 2, 0, 2));
}

TEST_F(WindowTextTest, TheInterpreterRunsInTheWindowAndOneMoreKeyReturns) {
  const std::string snapshot = dir_ + "/screen.png";
  Child probe({kProbe, "--until", kEndKey, "--snapshot", snapshot}, dir_, shell_env());
  const std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  type(window, {"ctrl+r"});
  expect_line(probe, "[CTRL-R]");
  std::this_thread::sleep_for(700ms);  // the shell's prompt first
  type(window, {"e", "c", "h", "o", "space", "h", "e", "l", "l", "o", "semicolon", "space", "e", "x", "i", "t",
                "Return"});
  expect_line(probe, "command: 0");
  type(window, {"F12"});
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(probe.running()) << "the key after the command is still awaited";
  type(window, {"x"});
  expect_line(probe, "key: [x]");
  const Shot after = shoot_after(probe, window, "k", "[k]");
  type(window, {"alt+x"});
  ASSERT_EQ(probe.wait(10s), 0) << probe.err();

  EXPECT_TRUE(matches_reference("text_shell", picture("lifebench-0001.png")));
  EXPECT_TRUE(shows_picture(after, read_picture(snapshot), 2, 0, 2));
}

TEST_F(WindowTextTest, CtrlCAndCtrlDReachTheCommand) {
  Child probe({kProbe, "--until", kEndKey}, dir_, shell_env());
  const std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  type(window, {"ctrl+r"});
  expect_line(probe, "[CTRL-R]");
  std::this_thread::sleep_for(500ms);
  type(window, {"s", "l", "e", "e", "p", "space", "3", "0", "Return"});
  std::this_thread::sleep_for(300ms);
  // Ctrl-C ends the sleep; Ctrl-D on the empty line ends the shell.
  type(window, {"ctrl+c"});
  std::this_thread::sleep_for(300ms);
  type(window, {"ctrl+d"});
  expect_line(probe, "command: 0", 5s);
  type(window, {"Up", "alt+x"});
  expect_line(probe, "key: [ARROW-UP]");
  EXPECT_EQ(probe.wait(10s), 0) << probe.err();
}

TEST_F(WindowTextTest, AnInterpreterThatCannotStartIsReported) {
  Child probe({kProbe, "--until", kEndKey}, dir_, shell_env("/nonexistent/interpreter"));
  const std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  type(window, {"ctrl+r"});
  expect_line(probe, "command: -1");
  type(window, {"y", "alt+x"});
  expect_line(probe, "key: [y]");
  EXPECT_EQ(probe.wait(10s), 0) << probe.err();
}

TEST_F(WindowTextTest, ClosingTheWindowOnTheTextScreenEndsTheProgram) {
  for (const char* key : {"ctrl+t", "ctrl+r"}) {
    SCOPED_TRACE(key);
    Child probe({kProbe, "--until", kEndKey}, dir_, shell_env());
    const std::string window = find_window(probe);
    ASSERT_FALSE(window.empty());
    type(window, {key});
    std::this_thread::sleep_for(500ms);
    std::string why;
    ASSERT_TRUE(close_window(std::stoul(window), &why)) << why;
    EXPECT_EQ(probe.wait(10s), 0) << probe.err();
    EXPECT_EQ(probe.lines().size(), 1u) << join(probe.lines());
  }
}

}  // namespace
}  // namespace lifebench::testing
