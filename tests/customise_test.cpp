// Menu customisation through the program's own menus, driven by scripted
// keys: hiding and showing entries, rows and columns (the top-level menu
// included), backdrop styles, and moving menus by hotkey and from the
// "Move menu" submenu, with the drawing skipped while keys wait, the
// pull-back at the right and bottom edges and the limit at the left and top.
#include "menu/customise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/layout.h"
#include "menu/menutree.h"
#include "menu/navigate.h"
#include "capture/png.h"
#include "platform/screen.h"
#include "support/menu_fixture.h"
#include "support/picture_check.h"

namespace lifebench {
namespace {

using testing::matches_reference;
using testing::pictures_equal;
using testing::shots;
using testing::show;

// The entry `text` of the menu that `opener` opens.
submenu* entry(submenu* opener, const char* text) {
  for (submenu* n = opener->sub->next; n; n = n->next)
    if (std::string(n->shortname) == text) return n;
  ADD_FAILURE() << "no entry " << text << " under " << opener->shortname;
  return opener;
}
submenu* utilities() { return entry(rootmenu, "Utilities"); }
submenu* menus() { return entry(utilities(), "Menus"); }
submenu* move_menu() { return entry(menus(), "Move menu"); }

// What a test command saw when it ran: whether a backdrop was recorded,
// the Utilities menu's remembered x, and the screen.
struct Seen {
  bool recorded;
  int utilities_x;
  Picture screen;
};
std::vector<Seen> seen;
void look(submenu*) { seen.push_back({memory != nullptr, utilities()->sub->startx, screen_picture()}); }

// Makes the physical key `key` deliver the logical key of `command`, as
// assigning a hotkey to it would.
void bind(const char* key, fn command) {
  const int logical = find_fnindex(command);
  ASSERT_NE(logical, 0);
  ASSERT_NE(def_fkey(logical, key, fkeynames[logical]), 0) << key;
}

std::string repeat(const std::string& token, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += token + " ";
  return out;
}

// The program's menu tree, with hotkeys for the
// customisation commands and a probe:
//   F5 right, F6 left, F7 up, F8 down, F9 vertical, F10 horizontal,
//   SHIFT-F1 invisible, SHIFT-F2 visible, SHIFT-F3 style, SHIFT-F4 look.
class CustomiseTest : public ::testing::Test {
 protected:
  // Over the cleared world, or (`dotted`) a dotted screen on which any
  // trace shows.
  void start(const std::string& keys, bool dotted = true) {
    testing::start_program_menus(keys);
    bind("[F5]", MM_right);
    bind("[F6]", MM_left);
    bind("[F7]", MM_up);
    bind("[F8]", MM_down);
    bind("[F9]", mk_vert);
    bind("[F10]", mk_horiz);
    bind("[SHIFT-F1]", mk_invisible);
    bind("[SHIFT-F2]", mk_visible);
    bind("[SHIFT-F3]", delta_style);
    hot_key(6, look);
    def_fkey(6, "[SHIFT-F4]", "<LOOK>");
    seen.clear();
    if (dotted) {
      setfillstyle(10, 15);
      bar(0, 0, getmaxx(), getmaxy());
    }
    before_ = screen_picture();
  }
  void TearDown() override { testing::stop_menus(); }

  // One visit to the menus; afterwards nothing of them is left on the screen.
  void visit() {
    menu_run();
    EXPECT_EQ(memory, nullptr);
    EXPECT_TRUE(pictures_equal(before_, screen_picture())) << "the menus left a trace";
  }

  Picture before_;
};

TEST_F(CustomiseTest, HidingItsOwnEntryAndShowingEveryEntryAgain) {
  // Hide; the hidden entry's letter then chooses nothing, and the highlight
  // skips it: four steps down reach "Make entries visible in this menu".
  start("[U] [M] [I]  [U] [M] [I] [ARROW-DOWN] [ARROW-DOWN] [ARROW-DOWN] [ARROW-DOWN] [ENTER]  [U] [M] [I]");
  submenu* invisible = entry(menus(), "Make menu entry invisible");
  visit();
  EXPECT_EQ(invisible->direction, kHidden);
  visit();
  for (submenu* n = menus()->sub; n; n = n->next) EXPECT_EQ(n->direction, kShownVertical) << n->shortname;
  visit();  // its letter works again
  EXPECT_EQ(invisible->direction, kHidden);
}

TEST_F(CustomiseTest, VChoosesMakeMenuVerticalNotTheLaterEntryWithTheSameLetter) {
  start("[U] [M] [I]  [U] [M] [H]  [U] [M] [V]");
  visit();
  visit();
  visit();
  // Only "Make menu vertical" itself was touched; mk_visible would have shown
  // the hidden entry and reset the header and "Make menu horizontal".
  EXPECT_EQ(entry(menus(), "Make menu entry invisible")->direction, kHidden);
  EXPECT_EQ(entry(menus(), "Make menu horizontal")->direction, kShownHorizontal);
  EXPECT_EQ(menus()->sub->direction, kHidden);
  EXPECT_EQ(entry(menus(), "Make menu vertical")->direction, kShownVertical);
}

TEST_F(CustomiseTest, VerticalOnTheRootMakesTheTopLevelMenuAColumn) {
  // F9 with nothing highlighted in the top-level menu acts on the root.
  start("[F9] [ESCAPE]  wait:1 [ESCAPE]", false);
  visit();
  EXPECT_EQ(rootmenu->direction, kShownVertical);
  visit();
  ASSERT_EQ(shots().size(), 1u);
  submenu* quit = rootmenu->next;
  EXPECT_EQ(quit->startx, 10);
  for (submenu* n = quit; n; n = n->next) {
    EXPECT_EQ(n->startx, 10) << n->shortname;
    EXPECT_EQ(n->starty, n == quit ? 6 : n->prev->starty + 16) << n->shortname;
  }
  show(shots()[0]);
  EXPECT_TRUE(matches_reference("menu_top_column"));
}

struct RootCase {
  const char* keys;  // hotkeys pressed in the top-level menu, nothing highlighted
  int direction;     // the root's afterwards
  bool column;       // the top-level menu is drawn as a column next time
};

void PrintTo(const RootCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class OnTheRoot : public CustomiseTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(OnTheRoot, ShapesTheTopLevelMenu) {
  start(std::string(GetParam().keys) + " [ESCAPE]  [ESCAPE]");
  visit();
  EXPECT_EQ(rootmenu->direction, GetParam().direction);
  visit();
  submenu* quit = rootmenu->next;
  submenu* block = quit->next;
  EXPECT_EQ(block->startx == quit->startx, GetParam().column);
  EXPECT_EQ(block->starty == quit->starty, !GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(Cases, OnTheRoot,
                         ::testing::Values(RootCase{"[F9]", 1, true}, RootCase{"[SHIFT-F1]", 3, true},
                                           RootCase{"[SHIFT-F2]", 1, true}, RootCase{"[F9] [F10]", 2, false},
                                           RootCase{"[SHIFT-F1] [F10]", 2, false}));

TEST(DeltaStyle, StepsDownThroughAllFifteenStylesAndWrapsFrom0To14) {
  submenu node{};
  node.style = 9;
  std::vector<int> styles;
  for (int i = 0; i < 15; ++i) {
    delta_style(&node);
    styles.push_back(node.style);
  }
  EXPECT_EQ(styles, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0, 14, 13, 12, 11, 10, 9}));
}

TEST_F(CustomiseTest, FifteenStyleChangesBringTheBackdropBack) {
  // The highlight on Menus in Utilities; SHIFT-F3 changes the style of the
  // backdrop that Menus opens. Its picture is taken after 0, 15 and 16.
  start("[U] [ARROW-DOWN] [ARROW-DOWN] [ENTER] wait:1 [ESCAPE] " + repeat("[SHIFT-F3]", 15) +
        "[ENTER] wait:1 [ESCAPE] [SHIFT-F3] [ENTER] wait:1 [ALT-X]");
  visit();
  EXPECT_EQ(menus()->style, 8);
  ASSERT_EQ(shots().size(), 3u);
  EXPECT_TRUE(pictures_equal(shots()[0], shots()[1]));
  EXPECT_FALSE(pictures_equal(shots()[0], shots()[2]));
}

// Whether the part of `a` from (x0, y0) to (x1, y1) is in `b`, moved by
// (dx, dy).
bool region_equal(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1, int dx, int dy) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (a.at(x, y) != b.at(x + dx, y + dy)) return false;
  return true;
}

TEST_F(CustomiseTest, AHeldMoveKeyIsDrawnOnceTheKeysStopAtTheAccumulatedPlace) {
  // Utilities opens at (468, 28), its content 144 by 64. Three moves right,
  // typed one right after the other, with a look after the first.
  start("[U] [ARROW-DOWN] wait:1 [F5] [SHIFT-F4] [F5] [F5] wait:2 [ESCAPE] [ESCAPE]");
  visit();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].recorded);
  EXPECT_EQ(seen[0].utilities_x, 469);
  // Meanwhile the menu is off the screen and the top-level bar shows again.
  EXPECT_TRUE(region_equal(before_, seen[0].screen, 0, 30, 719, 347, 0, 0));
  ASSERT_EQ(shots().size(), 2u);
  // The title box and the highlighted Keys box below it, 3 pixels further
  // right (the backdrop's fill keeps to the screen's grid).
  EXPECT_TRUE(region_equal(shots()[0], shots()[1], 468, 28, 612, 44, 3, 0)) << "title drawn 3 pixels to the right";
  EXPECT_TRUE(region_equal(shots()[0], shots()[1], 468, 44, 508, 60, 3, 0)) << "Keys drawn 3 pixels to the right";
  EXPECT_EQ(utilities()->sub->startx, 471);
  EXPECT_EQ(utilities()->sub->starty, 28);
}

TEST_F(CustomiseTest, KeysAfterASkippedDrawingFindTheMenuOnTheScreen) {
  // A move with a navigation key waiting behind it: the menu is drawn
  // before the highlight moves, so no highlight lands on the bare screen.
  // (visit() finds any highlight drawn meanwhile: the menu saved it with
  // the screen beneath and put it back when it closed.)
  start("[U] [ARROW-DOWN] [F5] [ARROW-DOWN] [ARROW-UP] [F5] [ARROW-DOWN] wait:2 [ESCAPE] [ESCAPE]");
  visit();
  ASSERT_EQ(shots().size(), 1u);
  EXPECT_EQ(utilities()->sub->startx, 470);
  const submenu* menus_entry = menus();
  EXPECT_EQ(menus_entry->startx, 470);
  EXPECT_EQ(shots()[0].at(menus_entry->startx + 2, menus_entry->starty + 2), 1) << "Menus highlighted";
}

struct MoveCase {
  const char* opener;  // "" for the top-level menu, else an entry of Utilities' chain
  const char* key;
  int times;
  int x, y;  // the position remembered afterwards
};

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << (*c.opener ? c.opener : "top level") << " " << c.key << " x" << c.times;
}

class Move : public CustomiseTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Move, EndsAtThePlaceRemembered) {
  const MoveCase c = GetParam();
  // In Utilities with Keys highlighted, or in the top-level menu with
  // nothing highlighted; the moves follow each other without a pause.
  const bool top = *c.opener == '\0';
  start(std::string(top ? "" : "[U] [ARROW-DOWN] ") + repeat(c.key, c.times) + "wait:2 [ESCAPE] [ESCAPE]" +
        (top ? "" : " [U] wait:1 [ESCAPE] [ESCAPE]"));
  submenu* header = top ? rootmenu : utilities()->sub;
  visit();
  EXPECT_EQ(header->startx, c.x);
  EXPECT_EQ(header->starty, c.y);
  if (top) return;
  visit();  // opened again where it was left
  ASSERT_EQ(shots().size(), 2u);
  EXPECT_EQ(header->next->startx, c.x);  // Keys, below the title box
  EXPECT_EQ(header->next->starty, c.y + 16);
}

// Utilities' content is 144 by 64 at (468, 28): it fits while x <= 564 and
// y <= 276; its backdrop is wholly off the screen once x < -154 or y < -70.
INSTANTIATE_TEST_SUITE_P(
    Cases, Move,
    ::testing::Values(MoveCase{"Utilities", "[F5]", 96, 564, 28},   // just fits at the right
                      MoveCase{"Utilities", "[F5]", 97, 10, 28},    // pulled back to x 10
                      MoveCase{"Utilities", "[F8]", 248, 468, 276}, // just fits at the bottom
                      MoveCase{"Utilities", "[F8]", 249, 468, 6},   // pulled back to y 6
                      MoveCase{"Utilities", "[F6]", 621, -153, 28}, // one column of bar left
                      MoveCase{"Utilities", "[F6]", 622, -154, 28}, // one saved column left
                      MoveCase{"Utilities", "[F6]", 640, -154, 28}, // never wholly off
                      MoveCase{"Utilities", "[F7]", 98, 468, -70},  // partly off at the top
                      MoveCase{"Utilities", "[F7]", 120, 468, -70}, // never wholly off
                      MoveCase{"", "[F6]", 3, 7, 6},                // the top-level menu itself
                      MoveCase{"", "[F6] [F7] [F6] [F7] [F6] [F7] [F6] [F7] [F6] [F7] [F6] [F7] [F6]"
                                   " [F6] [F6] [F6]",
                               1, 10, 6}));  // at (0, 0) placed from its anchor again

TEST_F(CustomiseTest, AMenuPartlyOffTheTopLeftIsDrawnClippedAndRestored) {
  start("[U] [ARROW-DOWN] " + repeat("[F6]", 500) + repeat("[F7]", 60) + "wait:2 [ESCAPE] [ESCAPE]");
  visit();
  ASSERT_EQ(shots().size(), 1u);
  EXPECT_EQ(utilities()->sub->startx, -32);
  EXPECT_EQ(utilities()->sub->starty, -32);
  // The content, 144 by 64 from (-32, -32), over the top-level bar: the
  // backdrop's outline, cut at the screen's corner, runs from (1, 1) to
  // (121, 37), beside and below the boxes (Disk's ends at (8, 32)); the
  // screen beneath shows from x 122 and y 38 on.
  const Picture& shot = shots()[0];
  EXPECT_EQ(shot.at(60, 1), 1);
  EXPECT_EQ(shot.at(1, 35), 1);
  EXPECT_EQ(shot.at(121, 37), 1);
  EXPECT_EQ(shot.at(8, 24), 1);
  EXPECT_TRUE(region_equal(before_, shot, 122, 28, 719, 347, 0, 0));
  EXPECT_TRUE(region_equal(before_, shot, 0, 38, 719, 347, 0, 0));
}

TEST_F(CustomiseTest, ChosenFromMoveMenuItIsThatSubmenuThatMoves) {
  start("[U] [M] [M] wait:1 [ALT-X]  [U] [M] [M] [R] wait:1  [U] [M] [M] [D] wait:1  [U] [M] [M] wait:1 [ALT-X]");
  visit();
  submenu* header = move_menu()->sub;
  const int x = header->startx, y = header->starty;
  visit();  // drawn at its new place and removed again
  EXPECT_EQ(header->startx, x + 1);
  visit();
  EXPECT_EQ(header->starty, y + 1);
  visit();
  ASSERT_EQ(shots().size(), 2u);
  EXPECT_EQ(header->next->startx, x + 1);  // "to the Right", under the title box
  EXPECT_EQ(header->next->starty, y + 1 + 16);
}

TEST_F(CustomiseTest, TheKeysSubmenuMadeARowDoesNotFitAndSaysSoInsteadOfStopping) {
  // F10 with Keys highlighted makes Keys a row: its title and four entries
  // are 888 pixels wide. Choosing it then shows the message (at x 10, at
  // the height of Keys' anchor) until a key is pressed, and Utilities stays
  // open as it was.
  start("[U] [ARROW-DOWN] [F10] wait:1 [ENTER] wait:1 [SPACE] wait:1 [ESCAPE] [ESCAPE]");
  visit();
  EXPECT_EQ(entry(utilities(), "Keys")->direction, kShownHorizontal);
  ASSERT_EQ(shots().size(), 3u);
  EXPECT_TRUE(pictures_equal(shots()[0], shots()[2]));
  show(shots()[1]);
  EXPECT_TRUE(matches_reference("keys_row_doesnt_fit"));
}

}  // namespace
}  // namespace lifebench
