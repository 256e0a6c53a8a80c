// The window's own text screen under a virtual X server: lines typed into
// the window, the interactive interpreter on its pseudo-terminal, and F12
// pictures of the text screen compared with reference pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "capture/png.h"
#include "platform/screen.h"
#include "host/common/text_screen.h"
#include "support/picture_check.h"
#include "support/window_fixture.h"

namespace lifebench::testing {
namespace {

// The interpreter run by the probe's "[CTRL-R]": the system's plain shell,
// with a prompt of its own and no start-up file.
Child::Env shell_env(const std::string& comspec = "/bin/sh") {
  return Child::Env{{{"COMSPEC", comspec}, {"PS1", "$ "}}, {"ENV"}};
}

// A picture of a text screen holding `text`, written from the top left.
Picture text_picture(std::string_view text) {
  TextScreen screen;
  screen.write(text);
  std::vector<std::uint8_t> bits(std::size_t{kTextScreenHeight} * kScreenStride);
  screen.render(bits.data(), false);
  return packed_picture(bits.data(), kTextScreenHeight);
}

// Whether a window picture of the text screen at scale 2 (the status
// line's 24 rows below it) shows the cells
// [col0, col1) of rows [row0, row1) as `expected` has them; the pixel rows
// the blinking cursor uses are not compared.
bool shows_cells(const Shot& shot, const Picture& expected, int row0, int row1, int col0, int col1) {
  if (shot.width != 2 * expected.width || shot.height != 2 * (expected.height + 24)) return false;
  for (int y = row0 * kTextCellHeight; y < row1 * kTextCellHeight; ++y) {
    if (y % kTextCellHeight >= kTextCursorTop && y % kTextCellHeight <= kTextCursorBottom) continue;
    for (int x = col0 * kTextCellWidth; x < col1 * kTextCellWidth; ++x)
      if ((shot.at(2 * x, 2 * y) >= 128) != (expected.at(x, y) != 0)) return false;
  }
  return true;
}

class WindowTextTest : public WindowTest {
 protected:
  // Waits until the window shows those cells of `text` (as text_picture
  // draws it), so that what was typed has been taken; answers the last
  // picture of the window.
  Shot await_text(const std::string& window, std::string_view text, int row0, int row1, int col0 = 0,
                  int col1 = kTextColumns, Millis timeout = 10s) {
    const Picture expected = text_picture(text);
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      Shot shot = shoot(window);
      if (shows_cells(shot, expected, row0, row1, col0, col1)) return shot;
      if (std::chrono::steady_clock::now() >= end) {
        ADD_FAILURE() << "the window did not show \"" << text << "\" (rows " << row0 << " to " << row1 - 1 << ")";
        return shot;
      }
      std::this_thread::sleep_for(50ms);
    }
  }

  // Waits until the window shows `picture` as shows_picture() compares
  // them; answers the last picture of the window.
  Shot await_picture(const std::string& window, const Picture& picture, int scale, int ox, int oy, Exempt exempt,
                     Millis timeout = 10s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      Shot shot = shoot(window);
      if (shows_picture(shot, picture, scale, ox, oy, exempt) || std::chrono::steady_clock::now() >= end) return shot;
      std::this_thread::sleep_for(50ms);
    }
  }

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
  type(window, {"h", "e", "l", "l", "p", "BackSpace", "o", "space", "t", "h", "e", "r", "e"});
  const Shot text = await_text(window, "keyprobe: type a line\nhello there", 0, kTextRows);
  type(window, {"F12"});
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
  ASSERT_EQ(text.height, 748);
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
  await_text(window, "$ ", 0, 1, 0, 2);  // the shell's prompt first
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

TEST_F(WindowTextTest, TheTextScreenIsScaledAndLetterBoxedLikeTheGraphics) {
  Child probe({kProbe, "--until", kEndKey}, dir_);
  const std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  type(window, {"ctrl+t"});
  expect_line(probe, "[CTRL-T]");
  type(window, {"a", "b", "c"});
  await_text(window, "\nabc", 1, kTextRows);
  type(window, {"F12"});
  xdo({"windowmove", "--sync", window, "0", "0"});
  xdo({"windowsize", "--sync", window, "1000", "600"});
  std::this_thread::sleep_for(100ms);
  const Picture text = picture("lifebench-0001.png");
  const Shot shot = await_picture(window, text, 1, 140, 113, &in_text_cell<1, 3>);
  type(window, {"Return", "alt+x"});
  EXPECT_EQ(probe.wait(10s), 0) << probe.err();
  ASSERT_EQ(shot.width, 1000);
  ASSERT_EQ(shot.height, 600);
  EXPECT_TRUE(shows_picture(shot, text, 1, 140, 113, &in_text_cell<1, 3>));
}

TEST_F(WindowTextTest, CtrlCAndCtrlDReachTheCommand) {
  Child probe({kProbe, "--until", kEndKey}, dir_, shell_env());
  const std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  type(window, {"ctrl+r"});
  expect_line(probe, "[CTRL-R]");
  await_text(window, "$ ", 0, 1, 0, 2);
  type(window, {"e", "c", "h", "o", "space", "s", "t", "a", "r", "t", "e", "d", "semicolon", "space", "s", "l", "e",
                "e", "p", "space", "3", "0", "Return"});
  await_text(window, "\nstarted", 1, 2);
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

TEST_F(WindowTextTest, ClosingTheWindowOnTheTextScreenEndsTheProgramAndItsCommand) {
  for (const char* key : {"ctrl+t", "ctrl+r"}) {
    SCOPED_TRACE(key);
    Child probe({kProbe, "--until", kEndKey}, dir_, shell_env());
    const std::string window = find_window(probe);
    ASSERT_FALSE(window.empty());
    type(window, {key});
    std::this_thread::sleep_for(500ms);
    const std::vector<pid_t> children = children_of(probe.pid());
    EXPECT_EQ(children.size(), std::string(key) == "ctrl+r" ? 1u : 0u) << "the shell runs, and nothing else";
    std::string why;
    ASSERT_TRUE(close_window(std::stoul(window), why)) << why;
    EXPECT_EQ(probe.wait(10s), 0) << probe.err();
    EXPECT_EQ(probe.lines().size(), 1u) << join(probe.lines());
    for (pid_t child : children) EXPECT_TRUE(ends_within(child, 5s)) << "the shell " << child << " still runs";
  }
}

// ---------------------------------------------------------------------------
// The program's own excursions in the window

const std::string kExtrasProgram = std::string(LIFEBENCH_TOOLS_DIR) + "/extrasprogram";



// The program's picture of the world with the cell cursor's blinking
// interior at (3, 2), or (0, 0), left out.
bool cursor_at_3_2(int x, int y) { return in_cursor(3, 2, x, y); }
bool cursor_at_0_0(int x, int y) { return in_cursor(0, 0, x, y); }

// Pause (the menus close), then the cursor to (3, 2).
const std::vector<std::string> kPauseAndMove = {"p", "shift+Right", "shift+Right", "shift+Right", "shift+Down",
                                                "shift+Down"};
const std::string kPauseAndMoveScript =
    "[p] wait:3 [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-DOWN] [SHIFT-ARROW-DOWN] wait:3";

class ProgramTextTest : public WindowTextTest {
 protected:
  // Types kPauseAndMove, then `then` (a menu command, say).
  void pause_move_and_type(const std::string& window, std::initializer_list<const char*> then) {
    std::vector<std::string> keys = kPauseAndMove;
    keys.insert(keys.end(), then.begin(), then.end());
    type(window, keys);
  }
  // Finds the program's window and chooses Read stamp from disk there, the
  // cursor at (3, 2); answers the window ("" when none appeared).
  std::string open_stamp_prompt(Child& program) {
    const std::string window = find_window(program);
    if (!window.empty()) pause_move_and_type(window, {"slash", "shift+b", "shift+d", "shift+r"});
    return window;
  }
  // The picture a headless run of `program` with `script` (and `input` on
  // its standard input) leaves, run in the test's directory.
  // Its standard output goes to *printed when asked.
  Picture headless(const std::string& program, const std::string& script, const std::string& input,
                   const Child::Env& env = {}, std::string* printed = nullptr) {
    const std::string snapshot = dir_ + "/headless.png";
    Child run({program, "--headless", "--clock", "1000", "--snapshot", snapshot, "--keys", script}, dir_, env);
    run.send(input);
    run.close_input();
    EXPECT_EQ(run.wait(20s), 0) << run.err();
    if (printed) *printed = run.out();
    return read_picture(snapshot);
  }
};

TEST_F(ProgramTextTest, TheMacroRecordersTextsAppearInTheWindow) {
  // Extras menu, "define key Macro", F9 as the key; Right and "a"
  // recorded; Escape ends the recording and the picture comes back.
  const std::string script = "[X] [M] [F9] [ARROW-RIGHT] [a] [ESCAPE]";
  Child program({kExtrasProgram, "--clock", "1000"}, dir_);
  const std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  type(window, {"shift+x", "shift+m", "F9", "Right", "a"});
  const Shot recording = await_text(window, std::string(9, '\n') + "<KEY-RIGHT>[a]", 9, 10);
  type(window, {"F12", "Escape"});
  // Back in graphics the window shows what a headless run of the same keys
  // leaves.
  std::string printed;
  const Picture headless_end = headless(kExtrasProgram, script, "", {}, &printed);
  const Shot back = await_picture(window, headless_end, 2, 0, 2, &cursor_at_0_0);
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();

  // The recorder's texts, the key's name, then the recorded keys' names run
  // together; the cursor stands after them.
  const Picture text = picture("lifebench-0001.png");
  EXPECT_TRUE(matches_reference("text_macro_recorder", text));
  EXPECT_TRUE(shows_picture(recording, text, 2, 0, 0, &in_text_cell<9, 14>));
  EXPECT_NE(printed.find("<KEY-RIGHT>[a]"), std::string::npos) << printed;
  EXPECT_TRUE(shows_picture(back, headless_end, 2, 0, 2, &cursor_at_0_0));
}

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

// Stamp files in `dir`: a glider, a block and a blinker, and an empty
// directory.
void write_stamps(const std::string& dir) {
  fs::create_directories(dir + "/more");
  std::ofstream(dir + "/glider", std::ios::binary) << "3 3\r\n.*.\r\n..*\r\n***\r\n";
  std::ofstream(dir + "/block", std::ios::binary) << "2 2\r\n**\r\n**\r\n";
  std::ofstream(dir + "/blinker", std::ios::binary) << "3 1\r\n***\r\n";
}

// The picture with its first text row (14 pixel rows) dark.
Picture without_first_row(Picture p) {
  std::fill(p.pixels.begin(), p.pixels.begin() + 14 * p.width, std::uint8_t{0});
  return p;
}

TEST_F(ProgramTextTest, ReadStampShowsTheListingAndThePromptAndUsesTheNameTyped) {
  ShortDir dir;
  ASSERT_FALSE(dir.path.empty());
  // A few stamps of the test's own, so that the listing stays as it is.
  write_stamps(dir.path + "/images");
  Child program({std::string(LIFEBENCH_BINARY), "--clock", "1000"}, dir.path);
  const std::string window = open_stamp_prompt(program);
  ASSERT_FALSE(window.empty());
  // The name with a typing error put right.
  type(window, {"i", "m", "a", "g", "e", "s", "slash", "g", "l", "i", "d", "r", "BackSpace", "e", "r"});
  await_text(window, std::string(9, '\n') + "Enter the base file name: images/glider", 9, 10);
  type(window, {"F12", "Return"});
  // Back in graphics: the glider's 3 x 3 outline at the cursor, as a
  // headless run that reads the same name shows it.
  const std::string script = kPauseAndMoveScript + " [/] [B] [D] [R] wait:3";
  write_stamps(dir_ + "/images");
  const Picture with_stamp = headless(LIFEBENCH_BINARY, script, "images/glider\n");
  const Shot back = await_picture(window, with_stamp, 2, 0, 2, &cursor_at_3_2);
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();

  // The wide listing of images/ (its header, naming the directory, left
  // out), the prompt and the name as typed.
  const Picture prompt = read_picture(dir.path + "/lifebench-0001.png");
  EXPECT_TRUE(matches_reference("text_stamp_prompt", without_first_row(prompt)));
  EXPECT_TRUE(shows_picture(back, with_stamp, 2, 0, 2, &cursor_at_3_2));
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
  await_text(window, "$ ", 0, 1, 0, 2);  // the shell's prompt first
  type(window, {"e", "c", "h", "o", "space", "h", "e", "l", "l", "o", "semicolon", "space", "e", "x", "i", "t",
                "Return"});
  await_text(window, "$ echo hello; exit\nhello\n", 0, kTextRows);
  // The shell has ended: the screen stays until one more key is pressed.
  std::this_thread::sleep_for(300ms);
  type(window, {"F12"});
  const Shot waiting = await_text(window, "$ echo hello; exit\nhello\n", 0, kTextRows);
  // Then the picture is back as it was: the headless run, whose shell ends
  // at once on its empty input, shows the same.
  const std::string script = kPauseAndMoveScript + " [/] [X] [D] wait:3 [SPACE] wait:3";
  const Picture world = headless(kExtrasProgram, script, "", shell_env());
  type(window, {"space"});
  const Shot back = await_picture(window, world, 2, 0, 2, &cursor_at_3_2);
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();

  const Picture shell = picture("lifebench-0001.png");
  EXPECT_TRUE(matches_reference("text_shell", shell));
  EXPECT_TRUE(shows_picture(waiting, shell, 2, 0, 0, &in_text_cell<2, 0>));
  EXPECT_TRUE(shows_picture(back, world, 2, 0, 2, &cursor_at_3_2));
}

TEST_F(ProgramTextTest, AnOutsideProgramThatIsMissingGetsTheInterpretersOwnMessage) {
  Child program({kExtrasProgram, "--clock", "1000"}, dir_, shell_env());
  const std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  std::vector<std::string> keys = kPauseAndMove;
  for (const char* k : {"slash", "shift+x", "shift+o"}) keys.push_back(k);
  type(window, keys);
  await_text(window, "/bin/sh: 1: ds: not found\n", 0, kTextRows);
  type(window, {"F12", "space"});
  // No "DOS error" afterwards: the picture is the world as a headless run
  // of the same command leaves it.
  const std::string script = kPauseAndMoveScript + " [/] [X] [O] wait:3 [SPACE] wait:3";
  const Picture world = headless(kExtrasProgram, script, "", shell_env());
  const Shot back = await_picture(window, world, 2, 0, 2, &cursor_at_3_2);
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();

  EXPECT_TRUE(matches_reference("text_ds_missing", picture("lifebench-0001.png")));
  EXPECT_TRUE(shows_picture(back, world, 2, 0, 2, &cursor_at_3_2));
}

TEST_F(ProgramTextTest, AlphabetizeDirectoryShowsTheWideListingByNameThenExtension) {
  ShortDir dir;
  ASSERT_FALSE(dir.path.empty());
  write_stamps(dir.path);
  for (const char* name : {"gun.rle", "gun-p46.rle", "gun.cells", "Gun.RLE", ".hidden", "a.b.c"})
    std::ofstream(dir.path + "/" + name) << "1 1\r\n*\r\n";
  Child program({kExtrasProgram, "--clock", "1000"}, dir.path, shell_env("/nonexistent/interpreter"));
  const std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  std::vector<std::string> keys = kPauseAndMove;
  for (const char* k : {"slash", "shift+x", "shift+a"}) keys.push_back(k);
  type(window, keys);
  // "gun" before "gun-p46", as DOS sorts a name before its extension; no
  // interpreter is needed (there is none), so no "DOS error" either.
  await_text(window, "\n\n[.]             [..]            .hidden         Gun.RLE         a.b.c\n"
                     "blinker         block           glider          gun.cells       gun.rle\n"
                     "gun-p46.rle     [more]\n",
             2, 5);
  type(window, {"F12", "space"});
  const std::string script = kPauseAndMoveScript + " [/] [X] [A] wait:3 [SPACE] wait:3";
  const Picture world = headless(kExtrasProgram, script, "", shell_env("/nonexistent/interpreter"));
  const Shot back = await_picture(window, world, 2, 0, 2, &cursor_at_3_2);
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();

  // The listing (its header, naming the directory, left out).
  EXPECT_TRUE(matches_reference("text_ds_listing", without_first_row(read_picture(dir.path + "/lifebench-0001.png"))));
  EXPECT_TRUE(shows_picture(back, world, 2, 0, 2, &cursor_at_3_2));
}

TEST_F(ProgramTextTest, SignalsEndTheProgramWaitingForALineOrForItsCommand) {
  // At the stamp prompt, waiting for a line typed into the window.
  {
    ShortDir dir;
    ASSERT_FALSE(dir.path.empty());
    write_stamps(dir.path + "/images");
    Child program({std::string(LIFEBENCH_BINARY), "--clock", "1000"}, dir.path);
    const std::string window = open_stamp_prompt(program);
    ASSERT_FALSE(window.empty());
    await_text(window, std::string(9, '\n') + "Enter the base file name: ", 9, 10);
    kill(program.pid(), SIGINT);
    EXPECT_EQ(program.wait(5s), 128 + SIGINT) << program.err();
  }
  // On the pseudo-terminal, waiting for the interactive shell: Utilities,
  // Disk, DOS shell. The shell is hung up with the program.
  {
    Child program({std::string(LIFEBENCH_BINARY), "--clock", "1000"}, dir_, shell_env());
    const std::string window = find_window(program);
    ASSERT_FALSE(window.empty());
    pause_move_and_type(window, {"slash", "shift+u", "shift+d", "shift+d"});
    await_text(window, "$ ", 0, 1, 0, 2);
    const std::vector<pid_t> shell = children_of(program.pid());
    ASSERT_EQ(shell.size(), 1u);
    kill(program.pid(), SIGHUP);
    EXPECT_EQ(program.wait(5s), 128 + SIGHUP) << program.err();
    EXPECT_TRUE(ends_within(shell[0], 2s)) << "the shell still runs";
  }
}

}  // namespace
}  // namespace lifebench::testing
