// The window host under a virtual X server (Xvfb): real X key events typed by
// xdotool into the real window, and pictures of the window taken with
// ImageMagick's import. The tests are skipped when Xvfb cannot start.
//
// The key probe (tests/tools/keyprobe.cpp) runs the window host and prints the
// name of every key it reads; the program itself is run for the end-to-end
// checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "capture/png.h"
#include "support/file_bytes.h"
#include "support/gzip_bytes.h"
#include "support/picture_check.h"
#include "support/window_fixture.h"

namespace lifebench::testing {
namespace {

// ---------------------------------------------------------------------------
// The key probe

struct Typed {
  std::string keys;      // xdotool key name
  std::string expected;  // the key's name, or "" when no key may reach the program
};

// One keystroke each (tests/data/key_names.txt, which the browser test types
// into the page too). The names are the key table's.
std::vector<Typed> key_names() {
  std::ifstream in(std::string(LIFEBENCH_TEST_DATA) + "/key_names.txt");
  std::vector<Typed> keys;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    keys.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
  }
  return keys;
}

TEST_F(WindowTest, EveryKeyComesOutUnderItsTableName) {
  Child probe({kProbe, "--until", kEndKey}, dir_);
  std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  std::vector<std::string> keys, expected;
  const std::vector<Typed> table = key_names();
  ASSERT_FALSE(table.empty()) << "tests/data/key_names.txt cannot be read";
  for (const Typed& t : table) {
    keys.push_back(t.keys);
    if (!t.expected.empty()) expected.push_back(t.expected);
  }
  type(window, keys);
  ASSERT_TRUE(probe.wait_for_line(kEndKey, 10s)) << "read so far: " << join(probe.lines());
  std::vector<std::string> got = probe.lines();
  for (std::size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
    if (got[i] != expected[i]) {
      ADD_FAILURE() << "key " << i << ": " << got[i] << ", expected " << expected[i];
      break;
    }
  EXPECT_EQ(got, expected);
  EXPECT_EQ(probe.wait(5s), 0);
}

TEST_F(WindowTest, AltWithKeypadDigitsTypesTheCharacterOfThatCode) {
  Child probe({kProbe, "--until", kEndKey}, dir_);
  std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  // Alt 2 1 0 (0xD2), Alt 6 5 ("A"), Alt 0 and Alt 2 5 6 (code 0: nothing),
  // each followed by a plain key; then the keypad with Num Lock.
  xdo({"windowfocus", "--sync", window, "keydown", "alt", "key", "KP_Down", "KP_End", "KP_Insert", "keyup", "alt",
       "key", "b", "keydown", "alt", "key", "KP_Right", "KP_Begin", "keyup", "alt", "key", "c", "keydown", "alt", "key",
       "KP_Insert", "keyup", "alt", "key", "d", "keydown", "alt", "key", "KP_Down", "KP_Begin", "KP_Right", "keyup",
       "alt", "key", "e", "KP_7", "KP_Decimal", "alt+x"});
  ASSERT_TRUE(probe.wait_for_line(kEndKey, 10s)) << "read so far: " << join(probe.lines());
  EXPECT_EQ(join(probe.lines()), "[WHAT] [b] [A] [c] [d] [e] [7] [.] [ALT-X]");
}

TEST_F(WindowTest, AHeldKeyRepeats) {
  Child probe({kProbe, "--until", kEndKey}, dir_);
  std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  xdo({"windowfocus", "--sync", window, "keydown", "x", "sleep", "1.5", "keyup", "x", "key", "alt+x"});
  ASSERT_TRUE(probe.wait_for_line(kEndKey, 10s)) << "read so far: " << join(probe.lines());
  std::vector<std::string> got = probe.lines();
  got.pop_back();
  EXPECT_GE(got.size(), 5u) << "a key held for 1.5 s: " << join(got);
  EXPECT_EQ(std::count(got.begin(), got.end(), "[x]"), static_cast<long>(got.size())) << join(got);
}

TEST_F(WindowTest, ScriptKeysComeBeforeTheKeysTypedMeanwhile) {
  // About two seconds of script; "z" is typed while it still plays.
  Child probe({kProbe, "--until", kEndKey, "--keys", "[a] wait:60 [b] wait:60 [c]"}, dir_);
  std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  type(window, {"z", "alt+x"});
  ASSERT_TRUE(probe.wait_for_line(kEndKey, 10s)) << "read so far: " << join(probe.lines());
  EXPECT_EQ(join(probe.lines()), "[a] [b] [c] [z] [ALT-X]");
}

// The window shows the screen scaled by --scale, the frame up to date once
// the program waits for a key again.
class WindowScaleTest : public WindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(WindowScaleTest, WindowShowsTheScreenScaledByTheWholeFactor) {
  const int scale = GetParam();
  const std::string snapshot = dir_ + "/screen.png";
  Child probe({kProbe, "--until", kEndKey, "--scale", std::to_string(scale), "--snapshot", snapshot}, dir_);
  std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  Shot shot = shoot_after(probe, window, "shift+Right", "[SHIFT-ARROW-RIGHT]");
  type(window, {"alt+x"});
  ASSERT_EQ(probe.wait(10s), 0) << probe.err();
  // The window is as tall as the text screen and the status line's 24 rows
  // below it: the graphics screen stands `scale` dark rows below its top.
  ASSERT_EQ(shot.width, 720 * scale);
  ASSERT_EQ(shot.height, (350 + 24) * scale);
  EXPECT_TRUE(shows_picture(shot, read_picture(snapshot), scale, 0, scale));
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowScaleTest, ::testing::Values(1, 2));

TEST_F(WindowTest, AResizedWindowShowsTheLargestWholeScaleCentred) {
  const std::string snapshot = dir_ + "/screen.png";
  Child probe({kProbe, "--until", kEndKey, "--snapshot", snapshot}, dir_);
  std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  struct Size {
    int w, h, scale, x, y;
  };
  std::vector<Shot> shots;
  // Centred above the status line's 24 rows (at the scale).
  const Size sizes[] = {{1000, 600, 1, 140, 114}, {1500, 800, 2, 30, 28}, {1200, 900, 1, 240, 264}};
  xdo({"windowmove", "--sync", window, "0", "0"});  // all of it on the screen
  for (const Size& s : sizes) {
    xdo({"windowsize", "--sync", window, std::to_string(s.w), std::to_string(s.h)});
    std::this_thread::sleep_for(300ms);
    shots.push_back(shoot(window));
  }
  type(window, {"alt+x"});
  ASSERT_EQ(probe.wait(10s), 0) << probe.err();
  const Picture picture = read_picture(snapshot);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const Size& s = sizes[i];
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    ASSERT_EQ(shots[i].width, s.w);
    ASSERT_EQ(shots[i].height, s.h);
    EXPECT_TRUE(shows_picture(shots[i], picture, s.scale, s.x, s.y));
  }
}

TEST_F(WindowTest, F12SavesTheNextNumberedPictureAndNeitherF11NorF12ReachesTheProgram) {
  const std::string snapshot = dir_ + "/screen.png";
  { std::ofstream(dir_ + "/lifebench-0007.png") << "not a picture"; }
  Child probe({kProbe, "--until", kEndKey, "--snapshot", snapshot}, dir_);
  std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  type(window, {"b", "F12", "F11", "F11", "F12", "alt+x"});
  ASSERT_TRUE(probe.wait_for_line(kEndKey, 10s)) << "read so far: " << join(probe.lines());
  EXPECT_EQ(join(probe.lines()), "[b] [ALT-X]");
  ASSERT_EQ(probe.wait(10s), 0) << probe.err();
  const Picture screen = read_picture(snapshot);
  for (const char* name : {"lifebench-0008.png", "lifebench-0009.png"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(dir_ + "/" + name));
    EXPECT_TRUE(pictures_equal(screen, read_picture(dir_ + "/" + name)));
  }
  EXPECT_FALSE(fs::exists(dir_ + "/lifebench-0010.png"));
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
  Child probe({kProbe, "--until", kEndKey}, dir_);
  std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  type(window, {"a"});
  ASSERT_TRUE(probe.wait_for_line("[a]", 10s));
  std::string why;
  ASSERT_TRUE(close_window(std::stoul(window), why)) << why;
  EXPECT_EQ(probe.wait(10s), 0) << probe.err();
  EXPECT_EQ(join(probe.lines()), "[a]");
}

// ---------------------------------------------------------------------------
// The program in its window

const std::string kProgram = LIFEBENCH_BINARY;

// The number of live cells that a picture of the world shows.
int live_cells(const Picture& p) {
  int n = 0;
  for (int r = 0; r < 60; ++r)
    for (int c = 0; c < 136; ++c) n += p.at(16 + 5 * c, 35 + 5 * r) != 0;
  return n;
}

// CPU time (user and system) the process has used so far, in seconds.
double cpu_seconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::stringstream fields(stat.substr(stat.rfind(')') + 2));  // from field 3, the state
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::stol(field);
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

class ProgramWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_FALSE(kProgram.empty()) << "this build has no lifebench program";
  }
  // The picture a headless run of `script` leaves.
  Picture headless(const std::string& script) {
    const std::string snapshot = dir_ + "/headless.png";
    Ran r = run({kProgram, "--headless", "--clock", "1000", "--snapshot", snapshot, "--keys", script});
    EXPECT_EQ(r.status, 0) << r.err;
    return read_picture(snapshot);
  }
};

// The keys of one session, as xdotool types them into the window and as the
// key script gives them to a headless run (each followed by idle polls, as
// the window's program waits between keys typed 150 ms apart).
struct SessionKey {
  const char* typed;
  const char* script;
};
const SessionKey kSeedAndMove[] = {
    {"p", "[p]"},  // Pause: the menus close
    {"slash", "[/]"}, {"Right", "[ARROW-RIGHT]"}, {"Right", "[ARROW-RIGHT]"}, {"Right", "[ARROW-RIGHT]"},
    {"Right", "[ARROW-RIGHT]"}, {"Right", "[ARROW-RIGHT]"}, {"Right", "[ARROW-RIGHT]"},
    {"Return", "[ENTER]"},  // Seed the cell plane
    {"shift+Right", "[SHIFT-ARROW-RIGHT]"}, {"shift+Right", "[SHIFT-ARROW-RIGHT]"},
    {"shift+Right", "[SHIFT-ARROW-RIGHT]"}, {"shift+Down", "[SHIFT-ARROW-DOWN]"}, {"shift+Down", "[SHIFT-ARROW-DOWN]"},
    {"slash", "[/]"}, {"s", "[s]"},  // Step
};

// The session's keys as a key script, each followed by `after_each`.
std::string session_script(std::span<const SessionKey> keys, const std::string& after_each) {
  std::string script;
  for (const SessionKey& k : keys) script += std::string(k.script) + " " + after_each;
  return script;
}

// The xdotool arguments that type the session's keys into `window`,
// `delay_ms` apart.
std::vector<std::string> session_typing(std::span<const SessionKey> keys, const std::string& window, int delay_ms) {
  std::vector<std::string> typed = {"windowfocus", "--sync", window, "key", "--delay", std::to_string(delay_ms)};
  for (const SessionKey& k : keys) typed.push_back(k.typed);
  return typed;
}

TEST_F(ProgramWindowTest, TheWindowShowsWhatTheHeadlessRunShowsAndTheWorldRuns) {
  const std::string script = session_script(kSeedAndMove, "wait:5 ");
  Child program({kProgram, "--clock", "1000"}, dir_);
  std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  std::this_thread::sleep_for(300ms);
  const Shot at_start = shoot(window);
  xdo(session_typing(kSeedAndMove, window, 150));
  std::this_thread::sleep_for(300ms);
  const Shot paused = shoot(window);
  // The cursor blinks at (3, 2) now: lit in some of these pictures, and
  // never at (0, 0), where it started.
  bool lit_at_3_2 = false, lit_at_0_0 = false;
  for (int i = 0; i < 8; ++i) {
    const Picture p = unscaled_graphics(shoot(window));
    lit_at_3_2 = lit_at_3_2 || (p.at(17 + 15, 36 + 10) && p.at(18 + 15, 37 + 10));
    lit_at_0_0 = lit_at_0_0 || p.at(17, 36) || p.at(18, 37);
    std::this_thread::sleep_for(150ms);
  }
  // Run: the world changes from picture to picture.
  type(window, {"slash", "r"});
  std::this_thread::sleep_for(300ms);
  const Picture running1 = unscaled_graphics(shoot(window));
  std::this_thread::sleep_for(300ms);
  const Picture running2 = unscaled_graphics(shoot(window));
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();

  ASSERT_EQ(at_start.width, 1440);
  ASSERT_EQ(at_start.height, 748);
  const Picture menus = headless("");
  EXPECT_TRUE(shows_picture(at_start, menus, 2, 0, 2, [](int x, int y) { return in_cursor(0, 0, x, y); }))
      << "the program opens in the menus";
  const Picture seeded = headless(script);
  EXPECT_GT(live_cells(seeded), 2000) << "the world is seeded";
  EXPECT_TRUE(shows_picture(paused, seeded, 2, 0, 2, [](int x, int y) { return in_cursor(3, 2, x, y); }));
  EXPECT_TRUE(lit_at_3_2) << "Shift+arrows moved the cursor to (3, 2)";
  EXPECT_FALSE(lit_at_0_0);
  EXPECT_FALSE(pictures_equal(running1, running2)) << "the world runs";
}

TEST_F(ProgramWindowTest, APatternNamedOnTheCommandLineOpensStampedCentredAndStampsAgain) {
  // Golly's collection ships its patterns gzip'd.
  const std::string gun = dir_ + "/gosper.rle.gz";
  testing::put_file_bytes(gun, gzip_bytes(testing::file_bytes(std::string(LIFEBENCH_IMAGES) + "/gosper.rle")));
  const SessionKey stamp[] = {{"p", "[p]"}, {"slash", "[/]"}, {"b", "[b]"}, {"d", "[d]"}, {"s", "[s]"}};
  Child program({kProgram, "--clock", "1000", gun}, dir_);
  std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  std::this_thread::sleep_for(300ms);
  const Shot at_start = shoot(window);
  xdo(session_typing(stamp, window, 150));
  std::this_thread::sleep_for(300ms);
  const Shot stamped = shoot(window);
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();

  // The pictures a headless run with the same file shows.
  auto headless_with_gun = [&](const std::string& script) {
    const std::string snapshot = dir_ + "/headless.png";
    Ran r = run({kProgram, "--headless", "--clock", "1000", "--snapshot", snapshot, "--keys", script, gun});
    EXPECT_EQ(r.status, 0) << r.err;
    return read_picture(snapshot);
  };
  // The 36 x 9 gun opens centred, the cursor at its top-left cell.
  const auto cursor = [](int x, int y) { return in_cursor(50, 25, x, y); };
  const Picture opened = headless_with_gun("");
  EXPECT_FALSE(pictures_equal(opened, headless(""))) << "the gun is stamped at once, its outline at the cursor";
  EXPECT_EQ(live_cells(opened), 36);
  EXPECT_TRUE(shows_picture(at_start, opened, 2, 0, 2, cursor));
  const Picture gun_stamped = headless_with_gun(session_script(stamp, "wait:5 "));
  EXPECT_EQ(live_cells(gun_stamped), 36) << "the Gosper gun's 36 cells";
  EXPECT_TRUE(shows_picture(stamped, gun_stamped, 2, 0, 2, cursor));
}

TEST_F(ProgramWindowTest, ClosingTheWindowIsTheExitCommand) {
  Child program({kProgram}, dir_);
  std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  std::string why;
  ASSERT_TRUE(close_window(std::stoul(window), why)) << why;
  EXPECT_EQ(program.wait(10s), 0) << program.err();
}

TEST_F(ProgramWindowTest, ClosingTheWindowOnAWorkedWorldAsksAsQuitDoes) {
  Child program({kProgram, "--clock", "1000"}, dir_);
  std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  // Seeded: a world worked. Closed, it asks; N keeps it, closed again and
  // answered Y, it ends as Quit's Yes does.
  type(window, {"p", "slash", "Right", "Right", "Right", "Right", "Right", "Right", "Return"});
  ASSERT_NE(wait_for_title(window, [](const std::string& t) { return t.find("population 0 ") == std::string::npos; }), "");
  std::string why;
  ASSERT_TRUE(close_window(std::stoul(window), why)) << why;
  std::this_thread::sleep_for(700ms);
  ASSERT_TRUE(program.running()) << "closed without asking";
  const Picture asked = unscaled_graphics(shoot(window));
  type(window, {"n"});
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(program.running()) << "N ended it";
  const Picture back = unscaled_graphics(shoot(window));
  EXPECT_FALSE(pictures_equal(asked, back)) << "no question showed";
  ASSERT_TRUE(close_window(std::stoul(window), why)) << why;
  std::this_thread::sleep_for(700ms);
  ASSERT_TRUE(program.running());
  type(window, {"y"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
}

TEST_F(ProgramWindowTest, WaitingInTheMenusUsesAlmostNoProcessor) {
  Child program({kProgram}, dir_);
  std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  std::this_thread::sleep_for(1s);
  const double before = cpu_seconds(program.pid());
  std::this_thread::sleep_for(5s);
  const double used = cpu_seconds(program.pid()) - before;
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
  EXPECT_LT(used / 5.0, 0.05) << used << " s of processor time in 5 s in the menus";
  RecordProperty("menu_cpu_percent", std::to_string(used / 5.0 * 100.0));
}

// A menu set-up made through the Utilities menu: F9 bound to assigning
// hotkeys, and through it F8 to "Make menu vertical", F7 to "Change
// background color" and F6 to "to the Right"; then F8 on the top-level menu
// (a column), "Make menu entry invisible" chosen (that entry hidden), three
// F7 on Menus in Utilities (its backdrop style 6), and Menus opened and
// moved 180 pixels right, clear of the column.
std::vector<SessionKey> menu_setup_keys() {
  std::vector<SessionKey> keys = {
      {"u", "[U]"}, {"k", "[K]"}, {"h", "[H]"}, {"F9", "[F9]"}, {"space", "[SPACE]"},
      {"slash", "[/]"}, {"u", "[U]"}, {"m", "[M]"}, {"Down", "[ARROW-DOWN]"}, {"Down", "[ARROW-DOWN]"},
      {"Down", "[ARROW-DOWN]"}, {"F9", "[F9]"}, {"F8", "[F8]"}, {"space", "[SPACE]"},
      {"Up", "[ARROW-UP]"}, {"Up", "[ARROW-UP]"}, {"F9", "[F9]"}, {"F7", "[F7]"}, {"space", "[SPACE]"},
      {"m", "[M]"}, {"Down", "[ARROW-DOWN]"}, {"F9", "[F9]"}, {"F6", "[F6]"}, {"space", "[SPACE]"},
      {"alt+x", "[ALT-X]"},
      {"slash", "[/]"}, {"F8", "[F8]"}, {"Escape", "[ESCAPE]"},
      {"slash", "[/]"}, {"u", "[U]"}, {"m", "[M]"}, {"i", "[I]"},
      {"slash", "[/]"}, {"u", "[U]"}, {"Down", "[ARROW-DOWN]"}, {"Down", "[ARROW-DOWN]"},
      {"F7", "[F7]"}, {"F7", "[F7]"}, {"F7", "[F7]"}, {"Return", "[ENTER]"},
  };
  for (int i = 0; i < 180; ++i) keys.push_back({"F6", "[F6]"});
  return keys;
}

TEST_F(ProgramWindowTest, AMenuSetUpMadeThroughTheUtilitiesMenuIsWhatTheWindowShows) {
  const std::vector<SessionKey> keys = menu_setup_keys();
  Child program({kProgram, "--clock", "1000"}, dir_);
  std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  const Picture setup = headless(session_script(keys, "") + "wait:3");
  Picture reference;
  std::string error;
  ASSERT_TRUE(read_png(std::string(LIFEBENCH_TEST_DATA) + "/expected/menu_setup.png", &reference, error)) << error;
  EXPECT_TRUE(pictures_equal(reference, setup)) << "headless picture: " << dir_ << "/headless.png";

  xdo(session_typing(keys, window, 30));
  // The program may still be catching up with the keys: look again for a
  // while before judging.
  const Exempt cursor = [](int x, int y) { return in_cursor(0, 0, x, y); };
  ::testing::AssertionResult shown = ::testing::AssertionFailure();
  const auto end = std::chrono::steady_clock::now() + 10s;
  do {
    std::this_thread::sleep_for(300ms);
    shown = shows_picture(shoot(window), setup, 2, 0, 2, cursor);
  } while (!shown && std::chrono::steady_clock::now() < end);
  EXPECT_TRUE(shown);
  type(window, {"alt+x", "alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
}

TEST(WindowHostWithoutDisplay, StartSaysWhyOnOneLineAndTheProgramStopsWithFail) {
  Child::Env env{{}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}};
  Child probe({kProbe}, "", env);
  probe.close_input();
  ASSERT_EQ(probe.wait(10s), 1);
  const std::string err = probe.err();
  const std::size_t eol = err.find('\n');
  ASSERT_NE(eol, std::string::npos) << err;
  EXPECT_NE(err.substr(0, eol).find("--headless"), std::string::npos) << err;
  EXPECT_EQ(err.substr(eol + 1), "fail -2");
  EXPECT_EQ(probe.out(), "");
}

}  // namespace
}  // namespace lifebench::testing
