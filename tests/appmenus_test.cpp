// The application's menu tree as the menu start-up builds it: order, letters,
// titles, layouts, hotkeys, key names and the logical keys the commands get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/simulation.h"
#include "cells/blocks.h"
#include "cells/stampfile.h"
#include "menu/customise.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/menuinit.h"
#include "menu/menutree.h"
#include "platform/interpreter.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

struct Entry {
  std::string text;
  char letter;
};

std::vector<Entry> entries_of(const submenu* opener) {
  std::vector<Entry> out;
  for (const submenu* n = opener->sub->next; n; n = n->next) {
    char letter = 0;
    for (int c = 1; c < 256; ++c)
      if (lkeyof(static_cast<char>(c)) == n->choicekey) {
        letter = static_cast<char>(c);
        break;
      }
    out.push_back({n->shortname, letter});
  }
  return out;
}

const submenu* find(const submenu* opener, const std::string& text) {
  for (const submenu* n = opener->sub->next; n; n = n->next)
    if (text == n->shortname) return n;
  return nullptr;
}

class AppMenus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::start_platform();
    reset_keytable();
    reset_keyreader();
    reset_menutree();
    menu_init();
  }
};

void expect_entries(const submenu* opener, const std::vector<Entry>& expected) {
  ASSERT_NE(opener, nullptr);
  auto got = entries_of(opener);
  ASSERT_EQ(got.size(), expected.size()) << opener->shortname;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].text, expected[i].text) << opener->shortname << " entry " << i;
    EXPECT_EQ(got[i].letter, expected[i].letter) << got[i].text;
  }
}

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

TEST_F(AppMenus, HotkeysOneToFiveKeepTheirKeysAndNames) {
  const std::vector<std::pair<fn, const char*>> hot = {
      {m_go_right, "<RIGHT>"}, {m_go_left, "<LEFT>"}, {m_go_up, "<UP>"}, {m_go_down, "<DOWN>"}, {m_exit, "<QUIT>"}};
  const char* keys[] = {"[SHIFT-ARROW-RIGHT]", "[SHIFT-ARROW-LEFT]", "[SHIFT-ARROW-UP]", "[SHIFT-ARROW-DOWN]",
                        "[ALT-Q]"};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(find_fnindex(hot[k - 1].first), k);
    EXPECT_STREQ(fkeynames[k], hot[k - 1].second);
    struct mac* m = mac[indexofname(keys[k - 1])];
    ASSERT_NE(m, nullptr) << keys[k - 1];
    EXPECT_EQ(m->fkey, k);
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
      {delta_style, 486}, {mk_horiz, 485},  {mk_vert, 484},     {mk_invisible, 483}, {mk_visible, 482},
      {MM_right, 481},   {MM_left, 480},   {MM_up, 479},       {MM_down, 478},     {long_dir, 477},
      {short_dir, 476},  {alpha_dir, 475}, {DOSshell, 474}};
  for (const auto& [command, key] : expected) {
    EXPECT_EQ(find_fnindex(command), key);
    const std::string name = fkeynames[key] ? fkeynames[key] : "";
    EXPECT_EQ(name.size(), 12u) << name;
    EXPECT_EQ(name.rfind("<0x", 0), 0u) << name;
  }
  EXPECT_EQ(hotkeyfn[473], nullptr);
}

}  // namespace
}  // namespace lifebench
