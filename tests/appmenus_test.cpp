// The application's menu tree as the menu start-up builds it: order, letters,
// titles, layouts, hotkeys, key names and the logical keys the commands get;
// and the Utilities menu after it, walked whole in definition order.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/simulation.h"
#include "cells/blocks.h"
#include "cells/stampfile.h"
#include "menu/assign.h"
#include "menu/config.h"
#include "menu/customise.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/macros.h"
#include "menu/menuinit.h"
#include "menu/menutree.h"
#include "platform/interpreter.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

// An entry as the user meets it. `letter` stays 0 when no character code from 1 to 255 gives the
// entry's choicekey, and that then fails against the expected letter.
struct Entry {
  std::string text;
  char letter;
};

// Reads the entries one level below `opener`. `opener->sub` is the head of the list and no entry
// itself, so the walk starts at its `next`. The opener must have a submenu, since `sub` is
// followed without a test.
std::vector<Entry> entries_of(const submenu* opener) {
  std::vector<Entry> out;
  for (const submenu* n = opener->sub->next; n; n = n->next) {
    char letter = 0;
    // Turns lkeyof() round by trying the codes upwards and keeping the first that fits. Where both
    // cases of a letter give one key code, the capital is found, as 'A' (65) comes before 'a'
    // (97). The counter is an int because a char could not reach the bound of 256.
    for (int c = 1; c < 256; ++c)
      if (lkeyof(static_cast<char>(c)) == n->choicekey) {
        letter = static_cast<char>(c);
        break;
      }
    out.push_back({n->shortname, letter});
  }
  return out;
}

// Matches the whole short name and answers the first such entry, or null. It searches a single
// level, so a nested entry takes one call for each step, such as Block and then Disk.
const submenu* find(const submenu* opener, const std::string& text) {
  for (const submenu* n = opener->sub->next; n; n = n->next)
    if (text == n->shortname) return n;
  return nullptr;
}

class AppMenus : public ::testing::Test {
 protected:
  // Runs once for the whole suite, the platform before the menus. The tests share this one tree,
  // so a test that changed an entry or a key would change what the later ones see.
  static void SetUpTestSuite() {
    testing::start_platform();
    menu_init();
  }
};

// A failed ASSERT leaves this helper only, and the calling test goes on with its next line. The
// sizes are compared before the loop because the loop indexes `expected` by positions in `got`.
void expect_entries(const submenu* opener, const std::vector<Entry>& expected) {
  ASSERT_NE(opener, nullptr);
  auto got = entries_of(opener);
  ASSERT_EQ(got.size(), expected.size()) << opener->shortname;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].text, expected[i].text) << opener->shortname << " entry " << i;
    EXPECT_EQ(got[i].letter, expected[i].letter) << got[i].text;
  }
}

// Step and Seed the cell plane share the letter S, so the check goes by position and text as well
// as by letter. Definition order is therefore part of what is fixed here: an entry added in the
// middle shifts the ones after it.
TEST_F(AppMenus, TopLevelBarInDefinitionOrderEndingWithUtilities) {
  EXPECT_EQ(rootmenu->direction, 2);
  EXPECT_STREQ(rootmenu->longname, "");
  expect_entries(rootmenu, {{"Quit", 'Q'},
                            {"Block", 'B'},
                            {"Pause", 'P'},
                            {"Step", 'S'},
                            {"Run", 'R'},
                            {"Seed the cell plane", 'S'},
                            {"Cell menu", 'C'},
                            {"Utilities", 'U'}});
}

TEST_F(AppMenus, SubmenusWithTheirTitlesEntriesAndLayouts) {
  const submenu* quit = find(rootmenu, "Quit");
  ASSERT_NE(quit, nullptr);
  EXPECT_STREQ(quit->longname, "  ARE YOU SURE YOU WANT TO QUIT?  ");
  expect_entries(quit, {{"Yes", 'Y'}, {"No", 'N'}});
  // Yes runs m_exit, the command that also sits on logical key 5. No holds nofn, the command that
  // does nothing, so choosing it has no effect of its own.
  EXPECT_EQ(find(quit, "Yes")->funct, m_exit);
  EXPECT_EQ(find(quit, "No")->funct, nofn);

  const submenu* block = find(rootmenu, "Block");
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(block->longname, "--cell block menu--");
  EXPECT_EQ(block->direction, 1);
  expect_entries(block, {{"Begin block", 'B'},
                         {"Unbegin block", 'U'},
                         {"Disk", 'D'},
                         {"Fill block", 'F'},
                         {"Empty block", 'E'},
                         {"Reverse cells", 'R'}});
  // Disk is an entry of Block, so it is looked up from there and not from the root.
  const submenu* disk = find(block, "Disk");
  EXPECT_STREQ(disk->longname, "-------Blocks-------");
  EXPECT_EQ(disk->direction, 2);  // the one horizontal submenu
  expect_entries(disk, {{"Write box to disk", 'W'}, {"Read stamp from disk", 'R'}, {"Stamp onto cell plane", 'S'}});
  EXPECT_EQ(find(disk, "Write box to disk")->funct, m_writedisk);
  EXPECT_EQ(find(disk, "Read stamp from disk")->funct, m_readdisk);
  EXPECT_EQ(find(disk, "Stamp onto cell plane")->funct, m_usefile);

  const submenu* cell = find(rootmenu, "Cell menu");
  EXPECT_STREQ(cell->longname, "---Cell manipulations---");
  EXPECT_EQ(cell->direction, 1);
  expect_entries(cell, {{"Cell value toggle", 'C'},
                        {"Move cursor right", 'R'},
                        {"Move cursor left", 'L'},
                        {"Move cursor up", 'U'},
                        {"Move cursor down", 'D'}});
  EXPECT_STREQ(find(rootmenu, "Utilities")->longname, "--- utilities ---");
}

// The logical keys count from 1 and the two tables here from 0, hence `k - 1`: k = 1 pairs
// m_go_right with "<RIGHT>" and [SHIFT-ARROW-RIGHT], and k = 5 pairs m_exit with "<QUIT>" and
// [ALT-Q].
TEST_F(AppMenus, HotkeysOneToFiveKeepTheirKeysAndNames) {
  const std::vector<std::pair<fn, const char*>> hot = {
      {m_go_right, "<RIGHT>"}, {m_go_left, "<LEFT>"}, {m_go_up, "<UP>"}, {m_go_down, "<DOWN>"}, {m_exit, "<QUIT>"}};
  const char* keys[] = {"[SHIFT-ARROW-RIGHT]", "[SHIFT-ARROW-LEFT]", "[SHIFT-ARROW-UP]", "[SHIFT-ARROW-DOWN]",
                        "[ALT-Q]"};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(find_fnindex(hot[k - 1].first), k);
    EXPECT_STREQ(fkeynames[k], hot[k - 1].second);
    // The word `struct` is needed because the array `mac` hides the type of the same name. The
    // array is indexed by the key's slot in the name table.
    struct mac* m = mac[indexofname(keys[k - 1])];
    ASSERT_NE(m, nullptr) << keys[k - 1];
    EXPECT_EQ(m->fkey, k);
    // A null `next` means the key's macro is this one logical key and nothing after it.
    EXPECT_EQ(m->next, nullptr);
  }
}

TEST_F(AppMenus, MenuCommandsGetLogicalKeysDownFrom499InDefinitionOrder) {
  // "No" registers nofn first at 499; an entry holding nofn counts as free,
  // so Begin block takes 499 over.
  const std::vector<std::pair<fn, int>> expected = {
      {m_beginblk, 499}, {m_unblock, 498}, {m_writedisk, 497}, {m_readdisk, 496}, {m_usefile, 495},
      {m_fill, 494},     {m_empty, 493},   {m_reverse, 492},   {m_pause, 491},    {m_step, 490},
      {m_run, 489},      {m_seed, 488},    {m_celltoggle, 487},
      {meta_hotkey, 486}, {asgn_escape, 485}, {mk_macro, 484}, {undo_macro, 483},
      {delta_style, 482}, {mk_horiz, 481},  {mk_vert, 480},     {mk_invisible, 479}, {mk_visible, 478},
      {MM_right, 477},   {MM_left, 476},   {MM_up, 475},       {MM_down, 474},     {long_dir, 473},
      {short_dir, 472},  {alpha_dir, 471}, {DOSshell, 470},    {write_config, 469}, {read_config, 468}};
  // The table holds 32 commands on the keys 499 down to 468 without a gap. m_exit is not among
  // them although the Quit menu uses it, because it already has key 5. A command added to the
  // menus moves the number of each one defined after it.
  for (const auto& [command, key] : expected) {
    EXPECT_EQ(find_fnindex(command), key);
    // A missing name becomes an empty string, which fails the length check below; building a
    // std::string from a null pointer would be undefined.
    const std::string name = fkeynames[key] ? fkeynames[key] : "";
    EXPECT_EQ(name.size(), 12u) << name;
    EXPECT_EQ(name.rfind("<0x", 0), 0u) << name;
  }
  // The slot just below read_config's 468 is still free, so the menus registered no further
  // command after it.
  EXPECT_EQ(hotkeyfn[467], nullptr);
}

// One node of a tree walked depth first: an opener carries its submenu's
// title, a command entry its command.
struct Row {
  int level;
  char letter;
  std::string text;
  std::string title;  // openers only
  fn command;         // command entries only
};

// gtest needs this to compare the two vectors of rows. Commands are compared as function pointers,
// so an entry with the right text but another command counts as different.
bool operator==(const Row& a, const Row& b) {
  return a.level == b.level && a.letter == b.letter && a.text == b.text && a.title == b.title &&
         a.command == b.command;
}

// gtest finds this by its name and argument type and uses it when rows differ. A row prints as,
// for example, 1 'U' "Utilities" title "--- utilities ---", instead of as raw bytes.
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.level << " '" << r.letter << "' \"" << r.text << "\" ";
  if (r.command)
    *os << "command";
  else
    *os << "title \"" << r.title << '"';
}

// The null command is what marks a row as an opener, both for PrintTo() and for the comparison.
// walk() and the expected table build their rows through this function and command(), so unused
// fields match.
Row opener(int level, char letter, const char* text, const char* title) {
  return {level, letter, text, title, nullptr};
}
Row command(int level, char letter, const char* text, fn f) { return {level, letter, text, "", f}; }

// The upper-case letter whose key code is `choicekey`.
char letter_of(std::int32_t choicekey) {
  // Tries capital letters only, where entries_of() tries the codes up to 255. A choicekey that no
  // capital gives becomes '?', which no expected row contains.
  for (char c = 'A'; c <= 'Z'; ++c)
    if (lkeyof(c) == choicekey) return c;
  return '?';
}

// An entry whose `sub` points back at itself is treated as a command. Without the second test,
// walk() would follow `sub->next` into the entry's own later siblings and list them as its
// children.
bool opens_submenu(const submenu* n) { return n->sub != nullptr && n->sub != n; }

// Appends the node first and then its children one level deeper, so the rows come out in reading
// order: Utilities at level 1, Keys at 2, the four commands of Keys at 3, then Menus at 2 again.
// `out` is added to and not cleared.
void walk(const submenu* node, int level, std::vector<Row>* out) {
  if (opens_submenu(node)) {
    out->push_back(opener(level, letter_of(node->choicekey), node->shortname, node->longname));
    for (const submenu* n = node->sub->next; n; n = n->next) walk(n, level + 1, out);
  } else {
    out->push_back(command(level, letter_of(node->choicekey), node->shortname, node->funct));
  }
}

// The last top-level entry.
const submenu* utilities() {
  // The menu bar must have at least one entry, since `last->next` is read straight away.
  const submenu* last = rootmenu->next;
  while (last->next) last = last->next;
  return last;
}

// The name is asserted before the walk, so that a wrong last entry is reported as such and not as
// a long difference between trees. The 24 rows are 5 openers and 19 commands, and the commands
// stand in the order in which they received the logical keys 486 down to 468.
TEST_F(AppMenus, UtilitiesIsTheLastTopLevelEntryWithItsWholeTreeInDefinitionOrder) {
  ASSERT_STREQ(utilities()->shortname, "Utilities");
  std::vector<Row> got;
  walk(utilities(), 1, &got);
  const std::vector<Row> expected = {
      opener(1, 'U', "Utilities", "--- utilities ---"),
      opener(2, 'K', "Keys", " -- key utilities -- "),
      command(3, 'H', "assign Hotkey to menu entry's function", meta_hotkey),
      command(3, 'E', "assign Escape key", asgn_escape),
      command(3, 'M', "define key Macro", mk_macro),
      command(3, 'U', "Undefine macro", undo_macro),
      opener(2, 'M', "Menus", " -- hotkey menu utilities -- "),
      command(3, 'C', "Change background color", delta_style),
      command(3, 'H', "Make menu horizontal", mk_horiz),
      command(3, 'V', "Make menu vertical", mk_vert),
      command(3, 'I', "Make menu entry invisible", mk_invisible),
      command(3, 'V', "Make entries visible in this menu", mk_visible),
      opener(3, 'M', "Move menu", "moving menus on the screen"),
      command(4, 'R', "to the Right", MM_right),
      command(4, 'L', "to the Left", MM_left),
      command(4, 'U', "Upward", MM_up),
      command(4, 'D', "Downward", MM_down),
      opener(2, 'D', "Disk", "     -- disk stuff --     "),
      command(3, 'L', "show Long directory", long_dir),
      command(3, 'S', "show Short directory", short_dir),
      command(3, 'A', "Alphabetize directory", alpha_dir),
      command(3, 'D', "DOS shell", DOSshell),
      command(3, 'W', "Write configuration to disk", write_config),
      command(3, 'R', "Read configuration from disk", read_config),
  };
  EXPECT_EQ(got, expected);
}

TEST_F(AppMenus, UtilitiesMenusKeepTheDefaultsColumnsStyle9AndNoOpeningHook) {
  std::vector<const submenu*> openers = {utilities()};
  // Goes through the menus level by level while the vector grows. An index is used because
  // push_back() may move the elements and leave iterators invalid. `o` is a copy of the pointer
  // and stays good. Menus are visited as Utilities, Keys, Menus, Disk, Move menu.
  for (std::size_t i = 0; i < openers.size(); ++i) {
    const submenu* o = openers[i];
    EXPECT_EQ(o->direction, kShownVertical) << o->shortname;
    EXPECT_EQ(o->style, 9) << o->shortname;
    // The list head's command is the opening hook, and nofn there means that nothing extra runs
    // when the menu opens.
    EXPECT_EQ(o->sub->funct, nofn) << o->shortname;
    // The head and each entry lead back through `esc` to the opener of their own menu, not to the
    // root.
    EXPECT_EQ(o->sub->esc, o) << o->shortname;
    for (const submenu* n = o->sub->next; n; n = n->next) {
      EXPECT_EQ(n->esc, o) << n->shortname;
      if (opens_submenu(n)) {
        EXPECT_EQ(n->funct, nofn) << n->shortname;
        openers.push_back(n);
      } else {
        EXPECT_EQ(n->direction, kShownVertical) << n->shortname;
        // For a command the long name merely repeats the short one; a title of its own belongs to
        // openers.
        EXPECT_STREQ(n->longname, n->shortname);
      }
    }
  }
  EXPECT_EQ(openers.size(), 5u);  // Utilities, Keys, Menus, Move menu, Disk
}

}  // namespace
}  // namespace lifebench
