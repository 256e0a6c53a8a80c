// The key list (app/keylist.h): the menus with their letters as they stand,
// every key bound to a command (the user's own too), the menu keys with
// every escape key, the macros, the workbench's keys and the mouse; its
// pages on the text screen; and F1, free unless the user bound it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/keylist.h"
#include "app/simulation.h"
#include "menu/customise.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/menutree.h"
#include "platform/screen.h"
#include "support/menu_fixture.h"
#include "support/platform_fixture.h"
#include "support/text_host.h"

namespace lifebench {
namespace {

bool has_line(const std::string& text, const std::string& line) {
  return text.find("\n" + line + "\n") != std::string::npos;
}

submenu* entry_named(submenu* header, const std::string& name) {
  for (submenu* e = header->next; e; e = e->next)
    if (name == e->shortname) return e;
  return nullptr;
}

class KeyList : public ::testing::Test {
 protected:
  void SetUp() override { testing::start_program_menus(); }
};

TEST_F(KeyList, ListsTheMenusWithTheLettersThatChooseTheirEntries) {
  const std::string list = key_list_text();
  EXPECT_TRUE(has_line(list, "  top: Q Quit, B Block, P Pause, S Step, R Run,")) << list;
  // Step has Seed's letter: Seed is reached by the arrows.
  EXPECT_TRUE(has_line(list, "      Seed the cell plane (by the arrows), C Cell menu, U Utilities")) << list;
  EXPECT_TRUE(has_line(list, "  Block > Disk: W Write box to disk, R Read stamp from disk,")) << list;
  EXPECT_TRUE(has_line(list, "  Utilities > Menus > Move menu: R to the Right, L to the Left, U Upward,")) << list;
  EXPECT_NE(list.find("Make entries visible in this menu (by the arrows)"), std::string::npos);
  // A hidden entry is said to be.
  mk_invisible(entry_named(rootmenu, "Pause"));
  EXPECT_NE(key_list_text().find("Pause (hidden)"), std::string::npos);
}

TEST_F(KeyList, ListsEveryHotkeyMenuKeyAndMacroAsTheyAreBoundNow) {
  // The user's set-up: F10 runs Seed, F2 is another Escape, F9 types "/B".
  const int seed = find_fnindex(m_seed);
  ASSERT_GT(seed, 0);
  ASSERT_EQ(def_fkey(seed, "[F10]", fkeynames[seed]), 1);
  ASSERT_EQ(def_fkey(KEY_ESC, "[F2]", "<KEY-ESC>"), 1);
  struct mac* head = nullptr;
  append_mac(head, append_mac(head, nullptr, lkeyof('/')), lkeyof('B'));
  set_macro(indexofname("[F9]"), head);

  const std::string list = key_list_text();
  EXPECT_TRUE(has_line(list, "  [SHIFT-ARROW-RIGHT]  <RIGHT>  Cell menu > Move cursor right")) << list;
  EXPECT_TRUE(has_line(list, "  [ALT-Q]  <QUIT>  Quit > Yes")) << list;
  EXPECT_TRUE(has_line(list, std::string("  [F10]  ") + fkeynames[seed] + "  Seed the cell plane")) << list;
  EXPECT_TRUE(has_line(list, "  [ESCAPE] [F2]  <KEY-ESC>  close this menu (escape)")) << list;
  EXPECT_TRUE(has_line(list, "  [ALT-X]  <KEY-TOTAL-ESC>  close every menu")) << list;
  EXPECT_TRUE(has_line(list, "  [F9]  [/][B]")) << list;
  EXPECT_EQ(list.find("  (none)\n"), std::string::npos) << "there is a macro";
  for (const char* key : {"Ctrl+Shift+V", "Ctrl+Shift+Z", "Ctrl+Shift+A", "F1  this list", "F11", "drag over the world"})
    EXPECT_NE(list.find(key), std::string::npos) << key;
  // Every line fits the text screen.
  std::size_t start = 0, longest = 0;
  for (std::size_t end; (end = list.find('\n', start)) != std::string::npos; start = end + 1)
    longest = std::max(longest, end - start);
  EXPECT_LE(longest, static_cast<std::size_t>(kKeyListWidth));
}

TEST_F(KeyList, WithoutMacrosItSaysSo) { EXPECT_NE(key_list_text().find("\nMacros:\n  (none)\n"), std::string::npos); }

TEST_F(KeyList, F1ShowsTheListUntilTheUserBindsIt) {
  EXPECT_TRUE(f1_free_for_key_list());
  ASSERT_EQ(def_fkey(find_fnindex(m_seed), "[F1]", "<SEED>"), 1);
  EXPECT_FALSE(f1_free_for_key_list());
}

TEST(KeyListPages, ThePagesComeOneAKeyAndThePictureComesBack) {
  testing::start_program_menus();
  const std::string list = key_list_text();
  const std::size_t lines = static_cast<std::size_t>(std::count(list.begin(), list.end(), '\n'));
  const std::size_t pages = (lines + kKeyListPage - 1) / kKeyListPage;
  ASSERT_GE(pages, 2u);
  std::string keys;
  for (std::size_t i = 0; i < pages; ++i) keys += "[a] ";
  testing::TextScreenHost& host = testing::use_text_host("", testing::script_of(keys));
  setcolor(15);
  rectangle(100, 100, 200, 200);
  const Picture before = screen_picture();
  show_key_list();
  EXPECT_EQ(host.written.find(list.substr(0, 40)), 0u);
  EXPECT_NE(host.written.find("-- page 1 of " + std::to_string(pages) + ": any key for more, Escape for the picture --"),
            std::string::npos);
  EXPECT_NE(host.written.find("-- any key: back to the picture --"), std::string::npos);
  EXPECT_NE(host.written.find(list.substr(list.size() - 60)), std::string::npos) << "the last page shown";
  EXPECT_EQ(screen_picture().pixels, before.pixels);

  // Escape on the first page: the rest is not shown.
  testing::TextScreenHost& again = testing::use_text_host("", testing::script_of("[ESCAPE]"));
  show_key_list();
  EXPECT_EQ(again.written.find("-- any key: back to the picture --"), std::string::npos);
}

}  // namespace
}  // namespace lifebench
