// A press on the open menus turned into keys (menu/menupointer.h): an
// entry's letter, or the highlight walked to it when its letter chooses
// another entry or has a macro; Escapes for the menus opened after the one
// pressed; nothing for the top-level bar's own backdrop or off it; and the
// keys typed only while the menus wait.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/layout.h"
#include "menu/menupointer.h"
#include "menu/menutree.h"
#include "menu/openmenus.h"
#include "platform/keyboard.h"
#include "support/menu_fixture.h"

namespace lifebench {
namespace {

using keys = std::vector<std::int32_t>;

submenu* entry_named(submenu* header, const std::string& name) {
  for (submenu* e = header->next; e; e = e->next)
    if (name == e->shortname) return e;
  return nullptr;
}

// The middle of an entry's box as last drawn.
std::optional<keys> press_on(const submenu* e) { return menu_press_keys(e->startx + e->sizex / 2, e->starty + e->sizey / 2); }

keys times(std::size_t n, std::int32_t code) { return keys(n, code); }
keys operator+(keys a, const keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class MenuPointer : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::start_program_menus();
    open(rootmenu);
    block_ = entry_named(rootmenu, "Block");
    left_ = lkeyofname("[ARROW-LEFT]");
    right_ = lkeyofname("[ARROW-RIGHT]");
    enter_ = lkeyofname("[ENTER]");
    escape_ = lkeyofname("[ESCAPE]");
    ASSERT_NE(escape_, 0);
  }
  void TearDown() override { reset_open_menus(); }
  static void open(submenu* header) {
    ASSERT_EQ(update_submenu(header), 1);
    menu_opened(header);
  }
  submenu* block_ = nullptr;
  std::int32_t left_ = 0, right_ = 0, enter_ = 0, escape_ = 0;
};

TEST_F(MenuPointer, AnEntryIsChosenByItsLetterOrByTheHighlight) {
  EXPECT_EQ(press_on(entry_named(rootmenu, "Pause")), keys{lkeyof('P')});
  EXPECT_EQ(press_on(block_), keys{lkeyof('B')});
  // S is Step's: Seed, the sixth of eight entries, is walked to.
  EXPECT_EQ(press_on(entry_named(rootmenu, "Seed the cell plane")),
            times(8, left_) + times(6, right_) + keys{enter_});
  // A letter with a macro of its own would play it: the highlight instead.
  struct mac* head = nullptr;
  append_mac(head, nullptr, lkeyof('S'));
  set_macro(indexofname("[P]"), head);
  EXPECT_EQ(press_on(entry_named(rootmenu, "Pause")), times(8, left_) + times(3, right_) + keys{enter_});
}

TEST_F(MenuPointer, OffTheMenusTheOpenOnesCloseAndTheBarStays) {
  EXPECT_EQ(menu_press_keys(400, 300), keys{}) << "only the bar is open";
  EXPECT_EQ(menu_press_keys(rootmenu->next->startx - 5, rootmenu->next->starty + 4), keys{}) << "its backdrop";
  open(block_->sub);
  EXPECT_EQ(menu_press_keys(400, 300), keys{escape_});
  EXPECT_EQ(press_on(entry_named(block_->sub, "Fill block")), keys{lkeyof('F')});
  // The bar under the open Block menu: Block closes first.
  EXPECT_EQ(press_on(entry_named(rootmenu, "Pause")), (keys{escape_, lkeyof('P')}));
  // Block's title: nothing to close, nothing chosen.
  EXPECT_EQ(menu_press_keys(block_->sub->startx + 20, block_->sub->starty + 4), keys{});
  // With no key left for <KEY-ESC>, nothing can be done.
  set_macro(indexofname("[ESCAPE]"), nullptr);
  EXPECT_EQ(menu_press_keys(400, 300), std::nullopt);
}

TEST_F(MenuPointer, TheKeysAreTypedOnlyWhileTheMenusWaitForAKey) {
  const submenu* pause = entry_named(rootmenu, "Pause");
  const int x = pause->startx + 4, y = pause->starty + 4;
  EXPECT_FALSE(press_on_menus(x, y));
  EXPECT_FALSE(kbd_waiting());
  set_menus_waiting(true);
  EXPECT_TRUE(press_on_menus(x, y));
  ASSERT_TRUE(kbd_waiting());
  EXPECT_EQ(bioskey(0), 'P');
}

}  // namespace
}  // namespace lifebench
