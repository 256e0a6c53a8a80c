// What the window adds for the workbench, under a virtual X server: its own
// key combinations asking for actions, F1 for the key list, the X clipboard
// (CLIPBOARD, offered and read with xclip) and the mouse (real drags and
// clicks typed with xdotool). The key probe prints what the window asks of
// the program (tests/support/probe_link.h). The tests are skipped when Xvfb
// cannot start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "menu/keytable.h"
#include "platform/action_keys.h"
#include "support/probe_link.h"
#include "support/window_fixture.h"
#include "support/xdnd_drop.h"

namespace lifebench::testing {
namespace {

// The lines the probe printed but the key names it read.
std::vector<std::string> host_lines(Child& probe) {
  std::vector<std::string> lines;
  for (const std::string& l : probe.lines())
    if (l.empty() || l[0] != '[') lines.push_back(l);
  return lines;
}

// The key-table name of Ctrl with `letter` (upper case), as the probe prints it.
std::string ctrl_letter_name(char letter) {
  init_keys();
  return find_keyname(0x10000 + (letter - 'A' + 1));
}

std::string lower(char c) { return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c)))); }

TEST_F(WindowTest, CtrlShiftWithALetterOfTheTableAsksForItsActionAndTheOtherKeysStayThePrograms) {
  offer_clipboard(std::nullopt);
  Child probe({kProbe, "--until", kEndKey, "--copy", "x = 1, y = 1\no!\n"}, dir_);
  const std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  std::vector<std::string> keys, expected;
  for (const ActionKey& k : action_keys()) {
    keys.push_back("ctrl+shift+" + lower(k.letter));
    expected.push_back("do:" + std::string(action_name(k.action)));
    if (k.action == Action::paste) expected.push_back("clipboard: none");
    if (k.action == Action::copy) expected.push_back("copied: ok");
    // Ctrl with the same letter is the program's key (but Ctrl-R, which
    // takes the probe to a command).
    if (k.letter == 'R') continue;
    keys.push_back("ctrl+" + lower(k.letter));
    expected.push_back(ctrl_letter_name(k.letter));
  }
  // Letters the table has none for reach the program with Shift too, and
  // with Alt as well the combination is the program's.
  for (const char* k : {"ctrl+shift+q", "ctrl+shift+x", "ctrl+alt+shift+v"}) keys.push_back(k);
  for (const char* e : {"[CTRL-Q]", "[CTRL-X]", "[SHIFT-ALT-V]"}) expected.push_back(e);
  keys.push_back("alt+x");
  expected.push_back(kEndKey);
  type(window, keys);
  ASSERT_TRUE(probe.wait_for_line(kEndKey, 10s)) << "read so far: " << join(probe.lines());
  const std::vector<std::string> got = probe.lines();
  for (std::size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
    if (got[i] != expected[i]) {
      ADD_FAILURE() << "line " << i << ": " << got[i] << ", expected " << expected[i];
      break;
    }
  EXPECT_EQ(got, expected);
  EXPECT_EQ(probe.wait(5s), 0);
}

TEST_F(WindowTest, F1ShowsTheKeyListWhenTheProgramSaysSoAndIsAKeyOtherwise) {
  for (const bool lists : {false, true}) {
    SCOPED_TRACE(lists ? "F1 shows the key list" : "F1 bound");
    std::vector<std::string> argv = {kProbe, "--until", kEndKey};
    if (lists) argv.insert(argv.end(), {"--f1", "list"});
    Child probe(argv, dir_);
    const std::string window = find_window(probe);
    ASSERT_FALSE(window.empty());
    type(window, {"F1", "shift+F1", "ctrl+F1", "alt+F1", "F2", "alt+x"});
    ASSERT_TRUE(probe.wait_for_line(kEndKey, 10s)) << "read so far: " << join(probe.lines());
    EXPECT_EQ(join(probe.lines()), std::string(lists ? "do:key-list" : "[F1]") +
                                       " [SHIFT-F1] [CTRL-F1] [ALT-F1] [F2] [ALT-X]");
    EXPECT_EQ(probe.wait(5s), 0);
  }
}

TEST_F(WindowTest, AHeldCombinationAsksAgainOnlyForTheActionsThatStep) {
  Child probe({kProbe, "--until", kEndKey, "--f1", "list"}, dir_);
  const std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  xdo({"windowfocus", "--sync", window, "keydown", "ctrl+shift+z", "sleep", "1.2", "keyup", "ctrl+shift+z",
       "keydown", "ctrl+shift+g", "sleep", "1.2", "keyup", "ctrl+shift+g", "keydown", "F1", "sleep", "1.2", "keyup",
       "F1", "key", "alt+x"});
  ASSERT_TRUE(probe.wait_for_line(kEndKey, 10s)) << "read so far: " << join(probe.lines());
  const std::vector<std::string> got = host_lines(probe);
  EXPECT_GE(std::count(got.begin(), got.end(), "do:undo"), 5) << join(got);
  EXPECT_EQ(std::count(got.begin(), got.end(), "do:go-to-generation"), 1) << join(got);
  EXPECT_EQ(std::count(got.begin(), got.end(), "do:key-list"), 1) << join(got);
  EXPECT_EQ(join(probe.lines()).find("[F1]"), std::string::npos) << "F1 was typed too";
}

TEST_F(WindowTest, PasteAsksForTheTextOnTheXClipboard) {
  // As copied from a pattern collection: comment lines, a rule, CR LF; and
  // a pattern far larger than one X request carries.
  const std::string glider = "#N Glider\r\n#O Richard K. Guy\r\n#C The smallest spaceship.\r\nx = 3, y = 3, rule = B3/S23\r\nbob$2bo$3o!\r\n";
  std::string large = "x = 2000, y = 200, rule = B3/S23\n";
  for (int row = 0; row < 200; ++row) {
    for (int i = 0; i < 1000; ++i) large += "bo";
    large += row + 1 < 200 ? "$\n" : "!\n";
  }
  ASSERT_GT(large.size(), 300'000u);
  Child probe({kProbe, "--until", kEndKey}, dir_);
  const std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  for (const std::string& text : {glider, large}) {
    offer_clipboard(text);
    type(window, {"ctrl+shift+v"});
    ASSERT_TRUE(probe.wait_for_line("do:paste", 10s)) << join(probe.lines());
    const std::string line = "clipboard: " + probe::escaped(text);
    EXPECT_TRUE(probe.wait_for_line(line, 10s)) << "read so far: " << join(probe.lines()).substr(0, 400);
  }
  offer_clipboard(std::nullopt);
  type(window, {"ctrl+shift+v", "alt+x"});
  ASSERT_TRUE(probe.wait_for_line(kEndKey, 10s));
  EXPECT_EQ(host_lines(probe).back(), "clipboard: none");
  EXPECT_EQ(probe.wait(5s), 0);
}

TEST_F(WindowTest, CopyPutsTheTextOnTheXClipboardForOtherProgramsToPaste) {
  offer_clipboard("something else");
  const std::string rle = "#C copied by lifebench\nx = 3, y = 1, rule = B3/S23\n3o!\n";
  Child probe({kProbe, "--until", kEndKey, "--copy", rle}, dir_);
  const std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  type(window, {"ctrl+shift+c"});
  ASSERT_TRUE(probe.wait_for_line("copied: ok", 10s)) << join(probe.lines());
  EXPECT_EQ(clipboard(), rle);
  // And the window reads back what it holds itself.
  type(window, {"ctrl+shift+v", "alt+x"});
  ASSERT_TRUE(probe.wait_for_line(kEndKey, 10s));
  EXPECT_EQ(host_lines(probe).back(), "clipboard: " + probe::escaped(rle));
  EXPECT_EQ(probe.wait(5s), 0);
}

TEST_F(WindowTest, DragsAreHandedToTheProgramAsPointerEventsAtScreenPixels) {
  Child probe({kProbe, "--until", kEndKey}, dir_);
  const std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  struct Drag {
    int button;
    const char* held;
    std::vector<std::pair<int, int>> path;
    std::vector<std::string> expected;
  };
  const Drag drags[] = {
      // The left button draws; its press is also the click that places the
      // cursor.
      {1, "", {{100, 100}, {110, 100}, {120, 130}},
       {"click: 100 100", "pointer: press 100 100", "pointer: move 110 100", "pointer: move 120 130",
        "pointer: release 120 130"}},
      // A click: press and release at one pixel.
      {1, "", {{0, 0}}, {"click: 0 0", "pointer: press 0 0", "pointer: release 0 0"}},
      // The right button marks, and so does the left with Shift.
      {3, "", {{300, 200}, {350, 220}},
       {"pointer: press 300 200 marking", "pointer: move 350 220 marking", "pointer: release 350 220 marking"}},
      {1, "shift", {{719, 347}, {400, 10}},
       {"click: 719 347", "pointer: press 719 347 marking", "pointer: move 400 10 marking",
        "pointer: release 400 10 marking"}},
      // Held, the pointer is followed beyond the screen's edges.
      {1, "", {{700, 300}, {740, 360}},
       {"click: 700 300", "pointer: press 700 300", "pointer: move 740 360", "pointer: release 740 360"}},
  };
  std::size_t seen = 0;
  // The first press comes as the pointer enters the window, which then
  // waits to be drawn again.
  xdo({"mousemove", "--sync", "0", "0"});
  for (const Drag& d : drags) {
    drag(window, d.button, d.path, d.held);
    ASSERT_TRUE(probe.wait_for_line(d.expected.back(), 10s)) << "read so far: " << join(probe.lines());
    const std::vector<std::string> got = host_lines(probe);
    EXPECT_EQ(join({got.begin() + static_cast<long>(seen), got.end()}), join(d.expected));
    seen = got.size();
  }
  // The middle button, and moves with no button held, are no one's.
  xdo({"windowfocus", "--sync", window, "mousemove", "--window", window, "50", "50", "mousedown", "2", "mousemove",
       "--window", window, "90", "90", "mouseup", "2", "mousemove", "--window", window, "300", "300"});
  type(window, {"alt+x"});
  ASSERT_TRUE(probe.wait_for_line(kEndKey, 10s));
  EXPECT_EQ(host_lines(probe).size(), seen) << join(probe.lines());
  EXPECT_EQ(probe.wait(5s), 0);
}

TEST_F(WindowTest, TheMouseOnTheTextScreenIsNoOnesAndAResizedWindowMapsToItsScale) {
  Child probe({kProbe, "--until", kEndKey}, dir_);
  const std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  type(window, {"ctrl+t"});  // the text screen, reading a line
  std::this_thread::sleep_for(300ms);
  drag(window, 1, {{100, 100}, {200, 100}});
  drag(window, 3, {{100, 100}, {200, 100}});
  type(window, {"h", "i", "Return"});
  ASSERT_TRUE(probe.wait_for_line("line: hi", 10s)) << join(probe.lines());
  EXPECT_EQ(join(host_lines(probe)), "line: hi");
  // At scale 1 in a window of 1000 x 600 the screen stands at (140, 114),
  // centred above the status line's 24 rows.
  xdo({"windowmove", "--sync", window, "0", "0", "windowsize", "--sync", window, "1000", "600"});
  std::this_thread::sleep_for(300ms);
  xdo({"windowfocus", "--sync", window, "mousemove", "--sync", "--window", window, "150", "124", "click", "3"});
  type(window, {"alt+x"});
  ASSERT_TRUE(probe.wait_for_line(kEndKey, 10s));
  EXPECT_EQ(join(host_lines(probe)), "line: hi pointer: press 10 10 marking pointer: release 10 10 marking");
  EXPECT_EQ(probe.wait(5s), 0);
}

TEST_F(WindowTest, AFileDroppedOnTheWindowIsHandedOverToOpen) {
  Child probe({kProbe, "--until", kEndKey}, dir_);
  const std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  const std::string file = fs::absolute(dir_ + "/dropped glider.rle").string();
  std::string why;
  ASSERT_TRUE(xdnd_drop(std::stoul(window), file, why)) << why;
  EXPECT_TRUE(probe.wait_for_line("open: " + file, 10s)) << "read so far: " << join(probe.lines());
  type(window, {"alt+x"});
  EXPECT_EQ(probe.wait(5s), 0);
}

}  // namespace
}  // namespace lifebench::testing
