// The menu tree and its definition calls: the node's defaults, the tree's
// invariants, what the modifiers act on, logical keys for commands and their
// generated names, and the closing-name check.
#include "menu/menutree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "support/menu_fixture.h"

namespace lifebench {
namespace {

void cmd_fill(submenu*) {}
void cmd_write(submenu*) {}
void cmd_clear(submenu*) {}
void cmd_quit(submenu*) {}
void cmd_hook(submenu*) {}
void cmd_other(submenu*) {}

class MenuTreeTest : public ::testing::Test {
 protected:
  static void start(const std::string& keys) { testing::start_menus(keys); }
  void SetUp() override { start(""); }
  void TearDown() override { testing::stop_menus(); }
};

// A small application tree:
//   Block (title "--block--"): Fill, Disk (horizontal, style 3: Write), Clear
//   Quit
void define_sample_tree() {
  def_submenu('B', "Block", "--block--");
  def_entry('F', "Fill", cmd_fill);
  def_submenu('D', "Disk", "--disk--");
  def_entry('W', "Write", cmd_write);
  endef_submenu("Disk");
  menu_horizontal();
  menu_style(3);
  def_entry('C', "Clear", cmd_clear);
  endef_submenu("Block");
  def_entry('Q', "Quit", cmd_quit);
}

// Checks the invariants of the menu whose header is `header` and of every
// menu below it; collects the entries' texts in definition order.
void check_menu(submenu* header, std::vector<std::string>* seen) {
  ASSERT_EQ(header->prev, nullptr);
  submenu* opener = header->esc;
  ASSERT_EQ(opener->sub, header);
  submenu* before = header;
  for (submenu* n = header->next; n; before = n, n = n->next) {
    ASSERT_EQ(n->prev, before) << n->shortname;
    ASSERT_EQ(n->esc, opener) << n->shortname;
    ASSERT_EQ(n->esc->sub, header) << n->shortname;
    ASSERT_NE(n->prev, nullptr);
    seen->push_back(n->shortname);
    if (n->sub && n->sub != n) {
      ASSERT_EQ(n->funct, nofn) << n->shortname;
      check_menu(n->sub, seen);
    } else {
      ASSERT_EQ(n->sub, nullptr) << n->shortname;
      ASSERT_STREQ(n->longname, n->shortname);
    }
  }
}

TEST_F(MenuTreeTest, NewmenuMakesANodeWithTheDefaults) {
  submenu* n = newmenu(cmd_other);
  EXPECT_EQ(n->direction, 1);
  EXPECT_EQ(n->choicekey, 0);
  EXPECT_EQ(n->lastchoice, 0);
  EXPECT_STREQ(n->shortname, "unknown");
  EXPECT_STREQ(n->longname, "unknown title line");
  EXPECT_EQ(n->funct, cmd_other);
  EXPECT_EQ(n->style, 9);
  EXPECT_EQ(n->next, nullptr);
  EXPECT_EQ(n->prev, nullptr);
  EXPECT_EQ(n->sub, nullptr);
  EXPECT_EQ(n->esc, nullptr);
  for (std::int16_t v : {n->startx, n->starty, n->belowx, n->belowy, n->sizex, n->sizey}) EXPECT_EQ(v, 0);
}

TEST_F(MenuTreeTest, TheRootIsItsOwnOpenerWithNoTitle) {
  ASSERT_NE(rootmenu, nullptr);
  EXPECT_EQ(curmenu, rootmenu);
  EXPECT_EQ(rootmenu->esc, rootmenu);
  EXPECT_EQ(rootmenu->sub, rootmenu);
  EXPECT_STREQ(rootmenu->shortname, "rootmenu");
  EXPECT_STREQ(rootmenu->longname, "");
  EXPECT_EQ(rootmenu->direction, 3);
  menu_horizontal();  // before any definition: the top-level menu itself
  EXPECT_EQ(rootmenu->direction, 2);
}

TEST_F(MenuTreeTest, DefinitionsBuildLinearListsWithSharedOpeners) {
  define_sample_tree();
  std::vector<std::string> seen;
  check_menu(rootmenu, &seen);
  EXPECT_EQ(seen, (std::vector<std::string>{"Block", "Fill", "Disk", "Write", "Clear", "Quit"}));

  submenu* block = rootmenu->next;
  submenu* disk = block->sub->next->next;
  submenu* clear = disk->next;
  submenu* quit = block->next;
  EXPECT_EQ(curmenu, quit);
  EXPECT_EQ(quit->next, nullptr);
  EXPECT_EQ(clear->next, nullptr);
  // An entry defined after endef_submenu lands right after the opener.
  EXPECT_EQ(clear->prev, disk);
  EXPECT_EQ(clear->esc, block);
  // A header made by def_submenu has direction 3; the openers keep theirs.
  EXPECT_EQ(block->sub->direction, 3);
  EXPECT_EQ(block->direction, 1);
  EXPECT_STREQ(block->longname, "--block--");
  // menu_horizontal and menu_style after endef_submenu act on the opener.
  EXPECT_EQ(disk->direction, 2);
  EXPECT_EQ(disk->style, 3);
  EXPECT_EQ(block->style, 9);
  // Keys and sizes: 8 by 8 font, 4 pixels of margin on each side.
  EXPECT_EQ(block->choicekey, lkeyof('B'));
  EXPECT_EQ(block->choicekey, 0x10042);
  EXPECT_EQ(block->sizex, 5 * 8 + 8);
  EXPECT_EQ(block->sizey, 16);
  EXPECT_EQ(quit->sizex, 4 * 8 + 8);
  EXPECT_EQ(block->sub->choicekey, 0);
  EXPECT_EQ(block->sub->sizex, 0);
}

TEST_F(MenuTreeTest, ModifiersActOnWhatCurmenuDesignates) {
  def_submenu('B', "Block", "--block--");
  submenu* header = curmenu;
  menu_horizontal();  // the header: no effect on the layout
  EXPECT_EQ(header->direction, 2);
  EXPECT_EQ(header->esc->direction, 1);
  menu_fn(cmd_hook);  // the submenu's opening hook
  EXPECT_EQ(header->funct, cmd_hook);
  EXPECT_NE(find_fnindex(cmd_hook), 0);
  def_entry('F', "Fill", cmd_fill);
  menu_invisible();
  EXPECT_EQ(curmenu->direction, 3);
  menu_fn(cmd_other);  // replaces the entry's command
  EXPECT_EQ(curmenu->funct, cmd_other);
  endef_submenu("Block");
  menu_style(12);
  EXPECT_EQ(rootmenu->next->style, 12);
}

TEST_F(MenuTreeTest, AnEmptySubmenuHasAHeaderWithNoEntries) {
  def_submenu('E', "Empty", "");
  endef_submenu("Empty");
  EXPECT_EQ(rootmenu->next->sub->next, nullptr);
  EXPECT_EQ(curmenu, rootmenu->next);
}

TEST_F(MenuTreeTest, CommandsGetLogicalKeysCountingDownFrom499) {
  hot_key(3, cmd_quit);  // bound by the application before its entry
  define_sample_tree();
  def_entry('G', "Fill again", cmd_fill);  // a command met twice
  new_fn(cmd_write);
  EXPECT_EQ(find_fnindex(cmd_fill), 499);
  EXPECT_EQ(find_fnindex(cmd_write), 498);
  EXPECT_EQ(find_fnindex(cmd_clear), 497);
  EXPECT_EQ(find_fnindex(cmd_quit), 3);
  EXPECT_EQ(fkeynames[3], nullptr);  // the application names its own keys
  EXPECT_EQ(hotkeyfn[496], nullptr);
  // Openers get no logical key.
  EXPECT_EQ(find_fnindex(nofn), 0);
}

TEST_F(MenuTreeTest, GeneratedNamesAreTheFnvHashOfTheEntrysText) {
  define_sample_tree();
  // FNV-1a, 32 bits, of "Fill" and "Write".
  EXPECT_STREQ(fkeynames[499], "<0x32184168>");
  EXPECT_STREQ(fkeynames[498], "<0x665C79FC>");
  // Every generated name has the form "<0x" eight hex digits ">".
  EXPECT_EQ(std::string(fkeynames[497]).size(), 12u);
  EXPECT_EQ(lkeyofname(fkeynames[497]), 497);
}

TEST_F(MenuTreeTest, DifferentCommandsNeverShareAName) {
  def_entry('A', "Same", cmd_fill);
  def_entry('B', "Same", cmd_write);   // same text, another command
  def_fkey(40, "[F3]", "<0x4D38965D>");  // a name the next hash would take
  def_entry('C', "Same", cmd_clear);
  EXPECT_STREQ(fkeynames[499], "<0x4D38965B>");
  EXPECT_STREQ(fkeynames[498], "<0x4D38965C>");
  EXPECT_STREQ(fkeynames[497], "<0x4D38965E>");
}

// The names given to the sample tree's commands, in logical-key order.
std::string sample_names() {
  define_sample_tree();
  menu_fn(cmd_hook);  // on the Quit entry: replaces its command
  std::string names;
  for (int k = 490; k <= 499; ++k)
    if (fkeynames[k]) names += std::to_string(k) + "=" + fkeynames[k] + ";";
  return names;
}

TEST_F(MenuTreeTest, NamesAreTheSameAfterARebuild) {
  const std::string first = sample_names();
  // The hook, named after "Quit" too, steps past the Quit command's name.
  EXPECT_EQ(first,
            "495=<0xC7B3D357>;496=<0xC7B3D356>;497=<0x04A57FC2>;498=<0x665C79FC>;499=<0x32184168>;");
  start("");
  EXPECT_EQ(sample_names(), first);
}

TEST_F(MenuTreeTest, NamesAreTheSameInAnotherProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh run of the binary
  const std::string here = sample_names();
  EXPECT_EXIT(
      {
        start("");
        std::fprintf(stderr, "names[%s]\n", sample_names().c_str());
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "names\\[" + here + "\\]");
}

TEST_F(MenuTreeTest, AFullHotkeyTableSaysSoAndTakesOver499) {
  start("[SPACE]");
  for (int k = 2; k <= 499; ++k) hot_key(k, cmd_other);
  fkeynames[499] = "<OLD>";
  new_fn(cmd_fill, "Fill");
  EXPECT_EQ(hotkeyfn[499], cmd_fill);
  EXPECT_STREQ(fkeynames[499], "<0x32184168>");
  EXPECT_EQ(the_key, lkeyofname("[SPACE]"));  // the pad waited for a key
}

TEST_F(MenuTreeTest, AnEntryHoldingNofnCountsAsFree) {
  for (int k = 2; k <= 499; ++k) hot_key(k, cmd_other);
  hot_key(300, nofn);
  new_fn(cmd_fill, "Fill");
  EXPECT_EQ(find_fnindex(cmd_fill), 300);
}

TEST_F(MenuTreeTest, EndefSubmenuAcceptsTheExactName) {
  def_submenu('B', "Block", "--block--");
  def_entry('F', "Fill", cmd_fill);
  endef_submenu("Block");
  EXPECT_EQ(curmenu, rootmenu->next);
}

TEST_F(MenuTreeTest, EndefSubmenuStopsOnAnotherName) {
  def_submenu('B', "Block", "--block--");
  def_entry('F', "Fill", cmd_fill);
  EXPECT_EXIT(endef_submenu("block"), ::testing::ExitedWithCode(1),
              "End of menu 'block' doesn't match 'Block'");
}

TEST_F(MenuTreeTest, EndefSubmenuNamesLongTextsInFull) {
  const std::string opener(150, 'o'), closing(150, 'c');
  def_submenu('B', opener.c_str(), "");
  EXPECT_EXIT(endef_submenu(closing.c_str()), ::testing::ExitedWithCode(1),
              "End of menu '" + closing + "' doesn't match '" + opener + "'");
}

}  // namespace
}  // namespace lifebench
