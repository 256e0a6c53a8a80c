// Menu layout: measuring, drawing positions and anchors, placing from the
// anchor or the remembered position with the pull-back at the right and
// bottom edges, the highlight, restoring the screen without a trace, and a
// menu too large for the screen. Pictures in tests/data/expected/menu_*.png.
#include "menu/layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/menutree.h"
#include "menu/pads.h"
#include "capture/png.h"
#include "platform/screen.h"
#include "support/picture_check.h"
#include "support/menu_fixture.h"

namespace lifebench {
namespace {

using testing::matches_reference;
using testing::pictures_equal;
using testing::shots;
using testing::show;

void cmd(submenu*) {}

std::vector<std::string> visited;
void visit(submenu* one) { visited.push_back(one->shortname); }

// Cells of a world drawn as 4 by 4 outlines on a 5-pixel pitch, scattered
// by a fixed pseudo-random sequence, so that what a menu covers shows.
void draw_cells() {
  std::uint32_t r = 12345;
  setcolor(15);
  for (int row = 0; row < 60; ++row)
    for (int col = 0; col < 136; ++col) {
      r = r * 1103515245u + 12345u;
      if ((r >> 16) % 3 == 0) rectangle(20 + col * 5, 20 + row * 5, 23 + col * 5, 23 + row * 5);
    }
}

class LayoutTest : public ::testing::Test {
 protected:
  static void start(const std::string& keys) {
    testing::start_menus(keys);
    menu_horizontal();
    visited.clear();
  }
  void SetUp() override { start(""); }
  void TearDown() override { testing::stop_menus(); }

  // A submenu "Menu" titled `title` with entries Ab, Cdef and a hidden,
  // wider Xyzzy; answers its opener.
  static submenu* define_menu(const char* title, bool horizontal) {
    def_submenu('M', "Menu", title);
    def_entry('A', "Ab", cmd);
    def_entry('C', "Cdef", cmd);
    def_entry('X', "Xyzzy", cmd);
    menu_invisible();
    endef_submenu("Menu");
    if (horizontal) menu_horizontal();
    return curmenu;
  }
};

TEST_F(LayoutTest, DoeachEntryVisitsTheShownEntriesInOrder) {
  submenu* menu = define_menu("", false);
  doeach_entry(menu->sub, visit);
  EXPECT_EQ(visited, (std::vector<std::string>{"Ab", "Cdef"}));
  visited.clear();
  doeach_entry(menu->sub->next, visit);  // `it` itself is not visited
  EXPECT_EQ(visited, (std::vector<std::string>{"Cdef"}));
}

struct MeasureCase {
  const char* title;
  bool horizontal;
  int width, height;
};

void PrintTo(const MeasureCase& c, std::ostream* os) {
  *os << (c.horizontal ? "row" : "column") << " titled \"" << (c.title ? c.title : "(null)") << '"';
}

class Measure : public LayoutTest, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(Measure, CountsTheTitleAndTheShownEntries) {
  const MeasureCase c = GetParam();
  submenu* menu = define_menu(c.title, c.horizontal);
  prep_submenu(menu->sub);
  EXPECT_EQ(accumx, c.width);
  EXPECT_EQ(accumy, c.height);
}

// Ab is 24 by 16, Cdef 40 by 16, the title "T1" 24 by 16; the hidden Xyzzy
// (48 wide) takes no room.
INSTANTIATE_TEST_SUITE_P(Cases, Measure,
                         ::testing::Values(MeasureCase{"T1", false, 40, 48}, MeasureCase{"", false, 40, 32},
                                           MeasureCase{"T1", true, 88, 16}, MeasureCase{"", true, 64, 16},
                                           MeasureCase{nullptr, true, 64, 16}));

TEST_F(LayoutTest, AnEmptyMenuWithoutTitleMeasuresNothing) {
  def_submenu('E', "Empty", "");
  endef_submenu("Empty");
  prep_submenu(curmenu->sub);
  EXPECT_EQ(accumx, 0);
  EXPECT_EQ(accumy, 0);
}

TEST_F(LayoutTest, EntriesAreDrawnEdgeToEdgeWithTheirAnchors) {
  struct Expect {
    int startx, starty, belowx, belowy;
  };
  for (bool horizontal : {true, false}) {
    start("");
    submenu* menu = define_menu("T1", horizontal);
    submenu* ab = menu->sub->next;
    submenu* cdef = ab->next;
    submenu* xyzzy = cdef->next;
    xyzzy->startx = xyzzy->starty = xyzzy->belowx = xyzzy->belowy = 77;
    dump_submenu(100, 50, menu->sub);
    const Expect eab = horizontal ? Expect{124, 50, 124, 66} : Expect{100, 66, 124, 66};
    const Expect ecdef = horizontal ? Expect{148, 50, 148, 66} : Expect{100, 82, 140, 82};
    for (auto [node, e] : {std::pair{ab, eab}, std::pair{cdef, ecdef}}) {
      SCOPED_TRACE(std::string(node->shortname) + (horizontal ? " in a row" : " in a column"));
      EXPECT_EQ(node->startx, e.startx);
      EXPECT_EQ(node->starty, e.starty);
      EXPECT_EQ(node->belowx, e.belowx);
      EXPECT_EQ(node->belowy, e.belowy);
    }
    // A hidden entry is neither drawn nor moved.
    EXPECT_EQ(xyzzy->startx, 77);
    EXPECT_EQ(xyzzy->belowy, 77);
    // The title box comes first, at the content origin.
    EXPECT_EQ(getpixel(100, 50), 1);
    EXPECT_EQ(getpixel(124, 66), 1);
  }
}

TEST_F(LayoutTest, TheTopLevelMenuOpensAtTenSixWithItsBackdropFromTheCorner) {
  def_entry('B', "Block", cmd);
  def_entry('S', "Step", cmd);
  ASSERT_EQ(update_submenu(rootmenu), 1);
  EXPECT_EQ(glob_x, 10);
  EXPECT_EQ(glob_y, 6);
  EXPECT_EQ(rootmenu->startx, 10);
  EXPECT_EQ(rootmenu->starty, 6);
  ASSERT_NE(memory, nullptr);
  // w = 48 + 40: the outline runs from (1, 1) to (10 + w + 9, 27).
  EXPECT_EQ(getpixel(1, 1), 1);
  EXPECT_EQ(getpixel(107, 27), 1);
  EXPECT_EQ(getpixel(107, 14), 1);
  EXPECT_EQ(getpixel(108, 14), 0);
  EXPECT_EQ(getpixel(50, 28), 0);
  EXPECT_EQ(rootmenu->next->belowx, 10);
  EXPECT_EQ(rootmenu->next->belowy, 22);
  std::free(memory);
}

struct PlaceCase {
  int belowx, belowy;  // the opener's anchor
  int startx, starty;  // remembered in the header
  int x, y;            // where the content goes
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << "anchor (" << c.belowx << ", " << c.belowy << ") remembered (" << c.startx << ", " << c.starty << ")";
}

class Placement : public LayoutTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Placement, FromTheAnchorOrTheRememberedPositionPulledBackAtTheEdges) {
  const PlaceCase c = GetParam();
  submenu* menu = define_menu("T1", false);  // 40 by 48
  menu->belowx = static_cast<std::int16_t>(c.belowx);
  menu->belowy = static_cast<std::int16_t>(c.belowy);
  menu->sub->startx = static_cast<std::int16_t>(c.startx);
  menu->sub->starty = static_cast<std::int16_t>(c.starty);
  ASSERT_EQ(update_submenu(menu->sub), 1);
  EXPECT_EQ(glob_x, c.x);
  EXPECT_EQ(glob_y, c.y);
  EXPECT_EQ(menu->sub->startx, c.x);  // remembered, pulled back or not
  EXPECT_EQ(menu->sub->starty, c.y);
  EXPECT_EQ(menu->sub->next->startx, c.x);  // the title box is first
  EXPECT_EQ(menu->sub->next->starty, c.y + 16);
  std::free(memory);
}

// The content is 40 by 48: it fits while x + 51 <= 719 and y + 55 <= 347.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(PlaceCase{100, 40, 0, 0, 110, 46},     // backdrop corner on the anchor
                      PlaceCase{100, 40, 300, 200, 300, 200},  // remembered, the anchor ignored
                      PlaceCase{100, 40, 0, 90, 0, 90},      // one coordinate not 0 is a position
                      PlaceCase{658, 40, 0, 0, 668, 46},     // just fits at the right
                      PlaceCase{659, 40, 0, 0, 10, 46},      // pulled back to x 10, same height
                      PlaceCase{100, 286, 0, 0, 110, 292},   // just fits at the bottom
                      PlaceCase{100, 287, 0, 0, 110, 6},     // pulled back to y 6
                      PlaceCase{700, 330, 0, 0, 10, 6},      // both
                      PlaceCase{100, 40, 690, 300, 10, 6}));  // a remembered position too

TEST_F(LayoutTest, HighlightIsARingInsideTheBoxAndErasesCleanly) {
  def_entry('B', "Block", cmd);
  ASSERT_EQ(update_submenu(rootmenu), 1);
  submenu* block = rootmenu->next;
  const Picture plain = screen_picture();
  curson(block);
  const Picture lit = screen_picture();
  // The ring from (12, 8) to (10 + 48 - 2, 6 + 16 - 2).
  for (int x = 12; x <= 56; ++x) EXPECT_TRUE(lit.at(x, 8) && lit.at(x, 20)) << x;
  for (int y = 8; y <= 20; ++y) EXPECT_TRUE(lit.at(12, y) && lit.at(56, y)) << y;
  cursoff(block);
  EXPECT_TRUE(pictures_equal(plain, screen_picture()));
  cursoff(block);
  curson(block);
  EXPECT_TRUE(pictures_equal(lit, screen_picture()));
  cursoff(block);
  curson(rootmenu);  // a header: nothing
  cursoff(rootmenu);
  EXPECT_TRUE(pictures_equal(plain, screen_picture()));
  std::free(memory);
}

// The application's look: a row of top-level entries, and a titled column
// opened from the first of them, as the navigation draws them.
void define_app_tree() {
  def_submenu('B', "Block", "--cell block menu--");
  def_entry('F', "Fill block", cmd);
  def_entry('E', "Empty block", cmd);
  def_entry('I', "Invert block", cmd);
  def_submenu('D', "Disk", "-- disk --");
  def_entry('W', "Write block", cmd);
  def_entry('R', "Read block", cmd);
  endef_submenu("Disk");
  menu_horizontal();
  menu_style(4);
  endef_submenu("Block");
  def_entry('P', "Pause", cmd);
  def_entry('S', "Step", cmd);
  def_entry('R', "Run", cmd);
}

TEST_F(LayoutTest, PicturesOfMenusAndTheirRestoring) {
  define_app_tree();
  draw_cells();
  const Picture world = screen_picture();

  ASSERT_EQ(update_submenu(rootmenu), 1);
  void* top = memory;
  EXPECT_TRUE(matches_reference("menu_top_row"));

  submenu* block = rootmenu->next;
  curson(block);
  ASSERT_EQ(update_submenu(block->sub), 1);  // a column with a title
  void* column = memory;
  const std::int16_t cx = glob_x, cy = glob_y;
  EXPECT_EQ(cx, 20);
  EXPECT_EQ(cy, 28);
  submenu* disk = block->sub->next->next->next->next;
  curson(disk);
  EXPECT_TRUE(matches_reference("menu_vertical_titled"));

  ASSERT_EQ(update_submenu(disk->sub), 1);  // a row with a title, style 4
  EXPECT_EQ(glob_x, disk->belowx + 10);
  EXPECT_EQ(glob_y, disk->belowy + 6);
  EXPECT_TRUE(matches_reference("menu_horizontal_titled"));

  // Closing in reverse order leaves no trace.
  undo_footpad(glob_x, glob_y, memory);
  cursoff(disk);
  undo_footpad(cx, cy, column);
  cursoff(block);
  undo_footpad(10, 6, top);
  memory = nullptr;
  EXPECT_TRUE(pictures_equal(world, screen_picture()));
}

TEST_F(LayoutTest, PictureOfAMenuPulledBackFromTheBottomRightCorner) {
  define_app_tree();
  draw_cells();
  const Picture world = screen_picture();
  submenu* block = rootmenu->next;
  block->belowx = 690;
  block->belowy = 320;
  ASSERT_EQ(update_submenu(block->sub), 1);
  EXPECT_EQ(glob_x, 10);
  EXPECT_EQ(glob_y, 6);
  EXPECT_TRUE(matches_reference("menu_pulled_back"));
  undo_footpad(glob_x, glob_y, memory);
  memory = nullptr;
  EXPECT_TRUE(pictures_equal(world, screen_picture()));
}

// A top-level row of ten entries 120 pixels wide: 1200 pixels.
void define_too_wide_row() {
  static const char* names[] = {"Entry number 0", "Entry number 1", "Entry number 2", "Entry number 3",
                                "Entry number 4", "Entry number 5", "Entry number 6", "Entry number 7",
                                "Entry number 8", "Entry number 9"};
  for (const char* name : names) def_entry('E', name, cmd);
}

TEST_F(LayoutTest, AMenuThatCannotFitIsNotDrawnAndSaysSo) {
  start("wait:1 [a]");
  define_too_wide_row();
  draw_cells();
  const Picture world = screen_picture();
  glob_x = 123;
  glob_y = 45;
  memory = &glob_x;  // a stale record that must not survive

  EXPECT_EQ(update_submenu(rootmenu), 0);
  EXPECT_EQ(memory, nullptr);
  EXPECT_EQ(glob_x, 123);
  EXPECT_EQ(glob_y, 45);
  EXPECT_EQ(rootmenu->startx, 0);  // no position remembered
  EXPECT_EQ(rootmenu->starty, 0);
  EXPECT_EQ(the_key, KEY_ESC);  // the key that dismissed the pad chooses nothing
  EXPECT_TRUE(pictures_equal(world, screen_picture()));
  ASSERT_EQ(shots().size(), 1u);
  // The pad, at (10, 6), over the world and nothing else.
  const Picture& shot = shots()[0];
  EXPECT_EQ(shot.at(10, 6), 1);
  EXPECT_EQ(shot.at(10 + 26 * 8 + 8, 22), 1);
  show(shot);
  EXPECT_TRUE(matches_reference("menu_doesnt_fit"));

  // Turned into a column, it fits again and is placed as usual.
  rootmenu->direction = 1;
  EXPECT_EQ(update_submenu(rootmenu), 1);
  EXPECT_EQ(glob_x, 10);
  EXPECT_EQ(glob_y, 6);
  std::free(memory);
}

TEST_F(LayoutTest, AColumnTooTallForTheScreenIsNotDrawnEither) {
  start("[ENTER]");
  rootmenu->direction = 1;
  for (int i = 0; i < 21; ++i) def_entry('E', "Entry", cmd);  // 21 * 16 + 13 > 347
  const Picture before = screen_picture();
  EXPECT_EQ(update_submenu(rootmenu), 0);
  EXPECT_EQ(memory, nullptr);
  EXPECT_TRUE(pictures_equal(before, screen_picture()));
}

}  // namespace
}  // namespace lifebench
