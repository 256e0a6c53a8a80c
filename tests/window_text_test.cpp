// The window's own text screen under a virtual X server: lines typed into
// the window, the interactive interpreter on its pseudo-terminal, and F12
// pictures of the text screen compared with reference pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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
  // The cursor, an underline after the text typed, blinks.
  bool cursor_on = false, cursor_off = false;
  for (int i = 0; i < 8; ++i) {
    const Shot s = i == 0 ? text : shoot(window);
    const bool lit = s.at(2 * (11 * 9 + 4), 2 * (14 + 11)) >= 128 && s.at(2 * (11 * 9 + 4), 2 * (14 + 12)) >= 128;
    (lit ? cursor_on : cursor_off) = true;
    std::this_thread::sleep_for(90ms);
  }
  EXPECT_TRUE(cursor_on && cursor_off) << "shown: " << cursor_on << ", hidden: " << cursor_off;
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


// ---------------------------------------------------------------------------
// The program's own excursions in the window

const std::string kExtrasProgram = std::string(LIFEBENCH_TOOLS_DIR) + "/extrasprogram";

TEST_F(WindowTextTest, TheMacroRecordersTextsAppearInTheWindow) {
  // Extras menu, "define key Macro", F9 as the key; Right and "a"
  // recorded; Escape ends the recording and the picture comes back.
  const std::string script = "[X] [M] [F9] [ARROW-RIGHT] [a] [ESCAPE]";
  Child program({kExtrasProgram, "--clock", "1000"}, dir_);
  const std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  std::this_thread::sleep_for(300ms);
  type(window, {"shift+x", "shift+m", "F9", "Right", "a"});
  std::this_thread::sleep_for(400ms);
  const Shot recording = shoot(window);
  type(window, {"F12", "Escape"});
  std::this_thread::sleep_for(400ms);
  const Shot back = shoot(window);
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();

  // The recorder's texts, the key's name, then the recorded keys' names run
  // together; the cursor stands after them.
  const Picture text = picture("lifebench-0001.png");
  EXPECT_TRUE(matches_reference("text_macro_recorder", text));
  EXPECT_TRUE(shows_picture(recording, text, 2, 0, 0, &in_text_cell<9, 14>));
  // Back in graphics the window shows what a headless run of the same keys
  // leaves.
  const std::string snapshot = dir_ + "/headless.png";
  Child headless({kExtrasProgram, "--headless", "--clock", "1000", "--snapshot", snapshot, "--keys", script}, dir_);
  headless.close_input();
  ASSERT_EQ(headless.wait(20s), 0) << headless.err();
  EXPECT_NE(headless.out().find("<KEY-RIGHT>[a]"), std::string::npos) << headless.out();
  EXPECT_TRUE(shows_picture(back, read_picture(snapshot), 2, 0, 2, [](int x, int y) { return in_cursor(0, 0, x, y); }));
}


// The program's picture of the world with the cell cursor's blinking
// interior at (3, 2) left out.
bool cursor_at_3_2(int x, int y) { return in_cursor(3, 2, x, y); }

// Pause (the menus close), then the cursor to (3, 2).
const std::vector<std::string> kPauseAndMove = {"p", "shift+Right", "shift+Right", "shift+Right", "shift+Down",
                                                "shift+Down"};
const std::string kPauseAndMoveScript =
    "[p] wait:3 [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-DOWN] [SHIFT-ARROW-DOWN] wait:3";

class ProgramTextTest : public WindowTextTest {
 protected:
  // The picture a headless run of `program` with `script` (and `input` on
  // its standard input) leaves, run in the test's directory.
  Picture headless(const std::string& program, const std::string& script, const std::string& input,
                   const Child::Env& env = {}) {
    const std::string snapshot = dir_ + "/headless.png";
    Child run({program, "--headless", "--clock", "1000", "--snapshot", snapshot, "--keys", script}, dir_, env);
    run.send(input);
    run.close_input();
    EXPECT_EQ(run.wait(20s), 0) << run.err();
    return read_picture(snapshot);
  }
};

// A directory of a fixed-length name of its own, so that the listing's
// header, which names it, always takes one row; removed when dropped.
struct ShortDir {
  std::string path;
  ShortDir() {
    char name[] = "/tmp/lifebench-XXXXXX";
    if (mkdtemp(name)) path = name;
  }
  ~ShortDir() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

// The picture with its first text row (14 pixel rows) dark.
Picture without_first_row(Picture p) {
  std::fill(p.pixels.begin(), p.pixels.begin() + 14 * p.width, std::uint8_t{0});
  return p;
}

TEST_F(ProgramTextTest, ReadStampShowsTheListingAndThePromptAndUsesTheNameTyped) {
  ShortDir dir;
  ASSERT_FALSE(dir.path.empty());
  fs::copy(fs::path(LIFEBENCH_TEST_DATA) / ".." / ".." / "images", fs::path(dir.path) / "images");
  Child program({std::string(LIFEBENCH_BINARY), "--clock", "1000"}, dir.path);
  const std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  std::vector<std::string> keys = kPauseAndMove;
  for (const char* k : {"slash", "shift+b", "shift+d", "shift+r"}) keys.push_back(k);
  type(window, keys);
  // The name with a typing error put right.
  type(window, {"i", "m", "a", "g", "e", "s", "slash", "g", "l", "i", "d", "r", "BackSpace", "e", "r", "F12"});
  std::this_thread::sleep_for(400ms);
  type(window, {"Return"});
  std::this_thread::sleep_for(500ms);
  const Shot back = shoot(window);
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();

  // The wide listing of images/ (its header, naming the directory, left
  // out), the prompt and the name as typed.
  const Picture prompt = read_picture(dir.path + "/lifebench-0001.png");
  EXPECT_TRUE(matches_reference("text_stamp_prompt", without_first_row(prompt)));
  // Back in graphics: the glider's 3 x 3 outline at the cursor, as a
  // headless run that reads the same name shows it.
  const std::string script = kPauseAndMoveScript + " [/] [B] [D] [R] wait:3";
  fs::copy(fs::path(dir.path) / "images", fs::path(dir_) / "images");
  EXPECT_TRUE(shows_picture(back, headless(LIFEBENCH_BINARY, script, "images/glider\n"), 2, 0, 2, &cursor_at_3_2));
  const Picture without_stamp = headless(LIFEBENCH_BINARY, kPauseAndMoveScript, "");
  EXPECT_FALSE(shows_picture(back, without_stamp, 2, 0, 2, &cursor_at_3_2)) << "the stamp's outline is drawn";
}

TEST_F(ProgramTextTest, DosShellRunsAnInteractiveShellInTheWindow) {
  Child program({kExtrasProgram, "--clock", "1000"}, dir_, shell_env());
  const std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  std::vector<std::string> keys = kPauseAndMove;
  for (const char* k : {"slash", "shift+x", "shift+d"}) keys.push_back(k);
  type(window, keys);
  std::this_thread::sleep_for(700ms);  // the shell's prompt first
  type(window, {"e", "c", "h", "o", "space", "h", "e", "l", "l", "o", "semicolon", "space", "e", "x", "i", "t",
                "Return"});
  std::this_thread::sleep_for(500ms);
  type(window, {"F12"});
  std::this_thread::sleep_for(300ms);
  const Shot waiting = shoot(window);
  type(window, {"space"});
  std::this_thread::sleep_for(500ms);
  const Shot back = shoot(window);
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();

  // The shell's screen stays until one more key is pressed.
  const Picture shell = picture("lifebench-0001.png");
  EXPECT_TRUE(matches_reference("text_shell", shell));
  EXPECT_TRUE(shows_picture(waiting, shell, 2, 0, 0, &in_text_cell<2, 0>));
  // Then the picture is back as it was: the headless run, whose shell ends
  // at once on its empty input, shows the same.
  const std::string script = kPauseAndMoveScript + " [/] [X] [D] wait:3 [SPACE] wait:3";
  EXPECT_TRUE(shows_picture(back, headless(kExtrasProgram, script, "", shell_env()), 2, 0, 2, &cursor_at_3_2));
}


TEST_F(ProgramTextTest, AnOutsideProgramThatIsMissingGetsTheInterpretersOwnMessage) {
  Child program({kExtrasProgram, "--clock", "1000"}, dir_, shell_env());
  const std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  std::vector<std::string> keys = kPauseAndMove;
  for (const char* k : {"slash", "shift+x", "shift+a"}) keys.push_back(k);
  type(window, keys);
  std::this_thread::sleep_for(700ms);
  type(window, {"F12", "space"});
  std::this_thread::sleep_for(500ms);
  const Shot back = shoot(window);
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();

  EXPECT_TRUE(matches_reference("text_ds_missing", picture("lifebench-0001.png")));
  // No "DOS error" afterwards: the picture is the world as a headless run
  // of the same command leaves it.
  const std::string script = kPauseAndMoveScript + " [/] [X] [A] wait:3 [SPACE] wait:3";
  EXPECT_TRUE(shows_picture(back, headless(kExtrasProgram, script, "", shell_env()), 2, 0, 2, &cursor_at_3_2));
}

}  // namespace
}  // namespace lifebench::testing
