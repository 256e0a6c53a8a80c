// Menu navigation: the deferred command, hotkeys inside the menus, the
// navigation keys in rows and columns, letters and case, hidden entries, the
// restart while macro keys are pending, the hotkey dispatcher, and menus too
// large for the screen. Menus are driven by scripted keystrokes.
#include "menu/navigate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/layout.h"
#include "menu/menutree.h"
#include "capture/png.h"
#include "platform/screen.h"
#include "support/picture_check.h"
#include "support/menu_fixture.h"

namespace lifebench {
namespace {

using testing::pictures_equal;
using testing::shots;

// The screen before the menus opened.
std::vector<std::uint8_t> world;
bool screen_is_world() { return std::equal(world.begin(), world.end(), framebuffer()); }

struct Call {
  std::string what;
  submenu* node;
  bool menus_closed;  // the screen was as before the visit
};
std::vector<Call> calls;
void record(const char* what, submenu* node) { calls.push_back({what, node, screen_is_world()}); }

void c_fill(submenu* n) { record("Fill", n); }
void c_empty(submenu* n) { record("Empty", n); }
void c_hidden(submenu* n) { record("Hidden", n); }
void c_invert(submenu* n) { record("Invert", n); }
void c_write(submenu* n) { record("Write", n); }
void c_read(submenu* n) { record("Read", n); }
void c_gone(submenu* n) { record("Gone", n); }
void c_step(submenu* n) { record("Step", n); }
void c_second(submenu* n) { record("Second", n); }
void c_quit(submenu* n) { record("quit", n); }
void c_wide(submenu* n) { record("Wide entry", n); }
void block_hook(submenu* n) { record("Block hook", n); }
int top_openings = 0;
void root_hook(submenu*) { ++top_openings; }

// Hotkeys: F5 runs probe, F7 makes the node's submenu a column.
bool probe_saw_highlight = false;
void probe(submenu* n) {
  record("probe", n);
  probe_saw_highlight = n->prev && getpixel(n->startx + 2, n->starty + 2) != 0;
}
void make_vertical(submenu* n) {
  record("vertical", n);
  n->direction = 1;
}

submenu* block() { return rootmenu->next; }
// The entry of that name in the menu with header `menu_header`.
submenu* entry(submenu* menu_header, const char* name) {
  for (submenu* n = menu_header->next; n; n = n->next)
    if (std::string(n->shortname) == name) return n;
  return nullptr;
}

// The tree the tests walk:
//   top row: Block, Step (S), Second (S), quit (q)
//   Block (column, titled, with an opening hook): Fill, Empty, Hidden
//     (hidden), Invert, Disk
//   Disk (row, no title): Write, Read, Gone (hidden)
class NavigateTest : public ::testing::Test {
 protected:
  void start(const std::string& keys) {
    testing::start_menus(keys);
    menu_horizontal();
    menu_fn(root_hook);
    def_submenu('B', "Block", "--block--");
    menu_fn(block_hook);
    def_entry('F', "Fill", c_fill);
    def_entry('E', "Empty", c_empty);
    def_entry('H', "Hidden", c_hidden);
    menu_invisible();
    def_entry('I', "Invert", c_invert);
    def_submenu('D', "Disk", "");
    def_entry('W', "Write", c_write);
    def_entry('R', "Read", c_read);
    def_entry('G', "Gone", c_gone);
    menu_invisible();
    endef_submenu("Disk");
    menu_horizontal();
    endef_submenu("Block");
    def_entry('S', "Step", c_step);
    def_entry('S', "Second", c_second);
    def_entry('q', "quit", c_quit);
    hot_key(1, probe);
    def_fkey(1, "[F5]", "<PROBE>");
    hot_key(2, make_vertical);
    def_fkey(2, "[F7]", "<VERT>");

    calls.clear();
    top_openings = 0;
    probe_saw_highlight = true;
    setfillstyle(10, 15);
    bar(0, 0, getmaxx(), getmaxy());
    world.assign(framebuffer(), framebuffer() + kScreenBytes);
  }
  void SetUp() override { start(""); }
  void TearDown() override { testing::stop_menus(); }

  // After a visit: nothing left over, the screen as before.
  static void expect_visit_over() {
    EXPECT_EQ(donefun, nofn);
    EXPECT_EQ(donecur, nullptr);
    EXPECT_EQ(quitflag, 0);
    EXPECT_EQ(memory, nullptr);
    EXPECT_EQ(keys_ptr, 0);
    EXPECT_TRUE(screen_is_world());
  }

  static std::vector<std::string> what_ran() {
    std::vector<std::string> names;
    for (const Call& c : calls) names.push_back(c.what);
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(NavigateTest, EscapeInTheTopLevelMenuEndsTheVisitWithoutACommand) {
  start("[ESCAPE]");
  menu_run();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(top_openings, 1);
  expect_visit_over();
}

TEST_F(NavigateTest, AChosenCommandRunsOnceWithItsEntryAfterEveryMenuHasClosed) {
  // Right and Down open Block from the row; Down, Down reach Empty; Enter.
  start("[ARROW-RIGHT] [ARROW-DOWN] [ARROW-DOWN] [ARROW-DOWN] [ENTER]");
  menu_run();
  ASSERT_EQ(what_ran(), (Names{"Block hook", "Empty"}));
  EXPECT_FALSE(calls[0].menus_closed);  // the hook runs as Block opens
  EXPECT_EQ(calls[0].node, block()->sub);
  EXPECT_EQ(calls[1].node, entry(block()->sub, "Empty"));
  EXPECT_TRUE(calls[1].menus_closed);
  expect_visit_over();
}

TEST_F(NavigateTest, ACommandThreeMenusDeepAlsoRunsAfterAllHaveClosed) {
  // Down in the Disk row chooses; Disk is after the hidden entry.
  start("[ARROW-RIGHT] [ENTER] [ARROW-DOWN] [ARROW-DOWN] [ARROW-DOWN] [ARROW-DOWN] [ENTER]"
        " [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-DOWN]");
  menu_run();
  ASSERT_EQ(what_ran(), (Names{"Block hook", "Read"}));
  EXPECT_EQ(calls[1].node, entry(entry(block()->sub, "Disk")->sub, "Read"));
  EXPECT_TRUE(calls[1].menus_closed);
  expect_visit_over();
}

TEST_F(NavigateTest, AHotkeyInAMenuRunsAtOnceWithTheHighlightedEntry) {
  start("[ARROW-RIGHT] [ARROW-DOWN] [ARROW-DOWN] wait:1 [F5] wait:1 [ESCAPE] [ESCAPE]");
  menu_run();
  submenu* fill = entry(block()->sub, "Fill");
  ASSERT_EQ(what_ran(), (Names{"Block hook", "probe"}));
  EXPECT_EQ(calls[1].node, fill);
  EXPECT_FALSE(calls[1].menus_closed);  // the menus stay open
  EXPECT_FALSE(probe_saw_highlight);    // erased while the command runs
  ASSERT_EQ(shots().size(), 2u);          // before and after the hotkey
  EXPECT_TRUE(pictures_equal(shots()[0], shots()[1]));
  EXPECT_EQ(shots()[1].at(fill->startx + 2, fill->starty + 2), 1);
  expect_visit_over();
}

struct HotkeyNodeCase {
  const char* keys;
  submenu* (*node)();
};

void PrintTo(const HotkeyNodeCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class HotkeyNode : public NavigateTest, public ::testing::WithParamInterface<HotkeyNodeCase> {};

TEST_P(HotkeyNode, WithNothingHighlightedIsTheMenusHeader) {
  start(GetParam().keys);
  menu_run();
  ASSERT_EQ(what_ran().back(), "probe");
  EXPECT_EQ(calls.back().node, GetParam().node());
  expect_visit_over();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HotkeyNode,
    ::testing::Values(HotkeyNodeCase{"[F5] [ESCAPE]", [] { return rootmenu; }},
                      HotkeyNodeCase{"[b] [F5] [ESCAPE] [ESCAPE]", [] { return block()->sub; }},
                      HotkeyNodeCase{"[ARROW-RIGHT] [F5] [ESCAPE]", [] { return block(); }},
                      HotkeyNodeCase{"[b] [d] [ARROW-RIGHT] [ARROW-RIGHT] [F5] [ALT-X]",
                                     [] { return entry(entry(block()->sub, "Disk")->sub, "Read"); }}));

TEST_F(NavigateTest, TotalEscapeClosesEveryMenuAndRunsNothing) {
  start("[b] [d] [ARROW-RIGHT] [ALT-X]");
  menu_run();
  EXPECT_EQ(what_ran(), (Names{"Block hook"}));
  EXPECT_EQ(top_openings, 1);
  expect_visit_over();
}

TEST_F(NavigateTest, UpInARowClosesOnlyThatRowAndTheParentKeepsItsHighlight) {
  start("[b] [ARROW-DOWN] [ARROW-DOWN] [ARROW-DOWN] [ARROW-DOWN] wait:1 [ENTER] [ARROW-UP] wait:1"
        " [ENTER] [ARROW-RIGHT] [ENTER]");
  menu_run();
  EXPECT_EQ(what_ran(), (Names{"Block hook", "Write"}));
  ASSERT_EQ(shots().size(), 2u);
  // Before Disk opened and after it closed: the same picture, Disk lit.
  EXPECT_TRUE(pictures_equal(shots()[0], shots()[1]));
  submenu* disk = entry(block()->sub, "Disk");
  EXPECT_EQ(shots()[1].at(disk->startx + 2, disk->starty + 2), 1);
  expect_visit_over();
}

struct WalkCase {
  const char* keys;
  Names ran;  // the commands, in order, Block's opening hook included
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class Walk : public NavigateTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(Walk, EndsWithTheExpectedCommands) {
  start(GetParam().keys);
  menu_run();
  EXPECT_EQ(what_ran(), GetParam().ran);
  // Block's hook runs first as Block opens; every command after the menus closed.
  bool opened = false;
  for (const Call& c : calls) {
    const bool opening = c.what == "Block hook" && !opened;
    opened = opened || opening;
    EXPECT_EQ(c.menus_closed, !opening) << c.what;
  }
  expect_visit_over();
}

INSTANTIATE_TEST_SUITE_P(
    Letters, Walk,
    ::testing::Values(
        WalkCase{"[b] [f]", {"Block hook", "Fill"}},            // lower case chooses upper
        WalkCase{"[B] [F]", {"Block hook", "Fill"}},
        WalkCase{"[b] [i]", {"Block hook", "Invert"}},
        WalkCase{"[b] [h] [ESCAPE] [ESCAPE]", {"Block hook"}},  // a hidden entry's letter
        WalkCase{"[s]", {"Step"}},                              // the first of two S wins
        WalkCase{"[S]", {"Step"}},
        WalkCase{"[q]", {"quit"}},
        WalkCase{"[Q] [ESCAPE]", {}},                           // upper case never chooses lower
        WalkCase{"[b] [d] [r]", {"Block hook", "Read"}},
        WalkCase{"[b] [d] [g] [ESCAPE] [ESCAPE] [ESCAPE]", {"Block hook"}},
        WalkCase{"[x] [ESCAPE]", {}}));                         // no entry has the letter

INSTANTIATE_TEST_SUITE_P(
    Keys, Walk,
    ::testing::Values(
        // Hidden entries are skipped forwards and backwards.
        WalkCase{"[b] [ARROW-DOWN] [ARROW-DOWN] [ARROW-DOWN] [ENTER]", {"Block hook", "Invert"}},
        WalkCase{"[b] [ARROW-DOWN] [ARROW-DOWN] [ARROW-DOWN] [ARROW-UP] [ENTER]", {"Block hook", "Empty"}},
        WalkCase{"[b] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-LEFT] [ENTER]", {"Block hook", "Empty"}},
        // No wrap-around: the last shown entry keeps the highlight, even
        // with a hidden entry after it.
        WalkCase{"[ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT]"
                 " [ARROW-DOWN]",
                 {"quit"}},
        WalkCase{"[b] [d] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER]",
                 {"Block hook", "Read"}},
        // Back from the first entry nothing is highlighted; choosing then
        // runs the header's command (Block's hook) with the header.
        WalkCase{"[b] [ARROW-DOWN] [ARROW-UP] [ARROW-UP] [ENTER]", {"Block hook", "Block hook"}},
        WalkCase{"[ARROW-RIGHT] [ARROW-LEFT] [ARROW-LEFT] [ARROW-DOWN]", {}},  // the root's: root_hook
        // Up in the top-level row ends the visit; Escape in Block returns to it.
        WalkCase{"[ARROW-UP]", {}},
        WalkCase{"[ARROW-RIGHT] [ARROW-UP]", {}},
        WalkCase{"[b] [ESCAPE] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER]", {"Block hook", "Step"}},
        // A letter after a submenu was left by its letter still works.
        WalkCase{"[b] [ESCAPE] [s]", {"Block hook", "Step"}}));

TEST_F(NavigateTest, ChoosingTheHeaderRunsItsCommandWithTheHeader) {
  start("[b] [ENTER]");
  menu_run();
  ASSERT_EQ(what_ran(), (Names{"Block hook", "Block hook"}));
  EXPECT_EQ(calls[1].node, block()->sub);
  EXPECT_TRUE(calls[1].menus_closed);
  // In the top-level menu the header is the root, whose command is its hook.
  start("[ENTER]");
  menu_run();
  EXPECT_EQ(top_openings, 2);
  expect_visit_over();
}

TEST_F(NavigateTest, WithoutConvertCaseALowerCaseLetterChoosesNothing) {
  start("[b] [s] [S]");
  convert_case = 0;
  menu_run();
  EXPECT_EQ(what_ran(), (Names{"Step"}));
  expect_visit_over();
}

TEST_F(NavigateTest, TheMenusOpenAgainWhileMacroKeysArePending) {
  start("[F6] [f]");
  // F6 types "s" (chooses Step), then Right and Enter: after Step has run,
  // a new visit opens Block with them, and the keyboard's "f" chooses Fill.
  const std::int32_t keys_of_macro[] = {lkeyof('s'), KEY_RIGHT, KEY_SUB};
  struct mac* head = nullptr;
  struct mac* last = nullptr;
  for (std::int32_t k : keys_of_macro) {
    struct mac* m = new_mac();
    m->fkey = k;
    m->next = nullptr;
    m->prev = last;
    (last ? last->next : head) = m;
    last = m;
  }
  mac[indexofname("[F6]")] = head;
  menu_run();
  ASSERT_EQ(what_ran(), (Names{"Step", "Block hook", "Fill"}));
  EXPECT_TRUE(calls[0].menus_closed);
  EXPECT_TRUE(calls[2].menus_closed);
  EXPECT_EQ(top_openings, 2);
  expect_visit_over();
}

TEST_F(NavigateTest, CallForKeyLeavesTheKeyAndRunsOnlyBoundCommands) {
  start("[ESCAPE] [F5] [F5]");
  call_for_key(rootmenu);
  EXPECT_EQ(the_key, KEY_ESC);
  EXPECT_TRUE(calls.empty());
  enable_hotkeys = 0;
  call_for_key(rootmenu);
  EXPECT_EQ(the_key, 1);
  EXPECT_TRUE(calls.empty());
  enable_hotkeys = 1;
  call_for_key(rootmenu);
  EXPECT_EQ(the_key, 1);
  EXPECT_EQ(what_ran(), (Names{"probe"}));
}

TEST_F(NavigateTest, NullNodesAreAnsweredWithoutOpeningAnything) {
  EXPECT_EQ(run_submenu(nullptr), 0);
  quitflag = 1;
  EXPECT_EQ(subrun_submenu(nullptr), 1);
  quitflag = 0;
  EXPECT_EQ(subrun_submenu(nullptr), 0);
}

// Appends a top-level entry "Wide" whose submenu, a row of ten entries 120
// pixels wide, cannot fit on the screen.
void define_wide_menu() {
  static const char* names[] = {"Entry number 0", "Entry number 1", "Entry number 2", "Entry number 3",
                                "Entry number 4", "Entry number 5", "Entry number 6", "Entry number 7",
                                "Entry number 8", "Entry number 9"};
  def_submenu('W', "Wide", "");
  for (const char* name : names) def_entry('E', name, c_wide);
  endef_submenu("Wide");
  menu_horizontal();
}

TEST_F(NavigateTest, ASubmenuThatCannotFitCountsAsClosedAndCanBeTurnedBack) {
  // Enter on Wide shows the message; the key that dismisses it ("s") chooses
  // nothing; Wide stays highlighted, so F7 makes its submenu a column, which
  // then opens, and its first entry is chosen.
  start("[ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER] wait:1 [s]"
        " [F7] [ENTER] [ARROW-RIGHT] [ENTER]");
  define_wide_menu();
  submenu* wide = curmenu;
  menu_run();
  ASSERT_EQ(what_ran(), (Names{"vertical", "Wide entry"}));
  EXPECT_EQ(calls[0].node, wide);
  EXPECT_EQ(calls[1].node, wide->sub->next);
  EXPECT_TRUE(calls[1].menus_closed);
  // The message, pulled back to x 10 below the row, over the open top-level
  // menu with Wide highlighted.
  ASSERT_EQ(shots().size(), 1u);
  const Picture& shot = shots()[0];
  EXPECT_EQ(shot.at(wide->startx + 2, wide->starty + 2), 1);
  EXPECT_EQ(shot.at(10, 28), 1);
  EXPECT_EQ(shot.at(10 + 26 * 8 + 8, 44), 1);
  EXPECT_EQ(shot.at(11, 29), 0);  // the box's cleared inside
  expect_visit_over();
}

TEST_F(NavigateTest, EscapeAfterTheMessageLeavesTheParentOpen) {
  start("[ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER] [ENTER]"
        " [ARROW-LEFT] [ENTER]");
  define_wide_menu();
  menu_run();
  EXPECT_EQ(what_ran(), (Names{"quit"}));
  EXPECT_EQ(top_openings, 1);
  expect_visit_over();
}

TEST_F(NavigateTest, ATopLevelMenuThatCannotFitEndsTheVisit) {
  start("[ENTER]");
  rootmenu->next = nullptr;  // a new top-level row: only the wide entries
  curmenu = rootmenu;
  static const char* names[] = {"Entry number 0", "Entry number 1", "Entry number 2", "Entry number 3",
                                "Entry number 4", "Entry number 5", "Entry number 6", "Entry number 7"};
  for (const char* name : names) def_entry('E', name, c_wide);
  menu_run();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(top_openings, 1);
  EXPECT_EQ(rootmenu->startx, 0);
  expect_visit_over();
}

}  // namespace
}  // namespace lifebench
