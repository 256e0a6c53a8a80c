// The key list (app/keylist.h): the menus with their letters as they stand,
// every key bound to a command (the user's own too), the menu keys with
// every escape key, the macros, the workbench's keys and the mouse; its
// pages on the text screen; and F1, free unless the user bound it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/keylist.h"
#include "app/simulation.h"
#include "menu/assign.h"
#include "menu/customise.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/macros.h"
#include "menu/menutree.h"
#include "host/common/text_screen.h"
#include "platform/action_keys.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "support/menu_fixture.h"
#include "support/platform_fixture.h"
#include "support/text_host.h"
#include "support/text_rows.h"

namespace lifebench {
namespace {

// The newlines on both sides make this match whole lines only, so a longer line that merely
// contains the text does not count. The very first line of the text can't match, having no newline
// before it.
bool has_line(const std::string& text, const std::string& line) {
  return text.find("\n" + line + "\n") != std::string::npos;
}

// The search starts after the header, which is not an entry itself, and compares the full short
// name. The answer is null if no entry has it.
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
  // The comma at the end shows that the menu's entries run on: a long menu is wrapped, and its
  // next line is indented further.
  EXPECT_TRUE(has_line(list, "  top: Q Quit, B Block, P Pause, S Step, R Run,")) << list;
  // Step has Seed's letter: Seed is reached by the arrows.
  EXPECT_TRUE(has_line(list, "      Seed the cell plane (by the arrows), C Cell menu, U Utilities")) << list;
  EXPECT_TRUE(has_line(list, "  Block > Disk: W Write box to disk, R Read stamp from disk,")) << list;
  EXPECT_TRUE(has_line(list, "  Utilities > Menus > Move menu: R to the Right, L to the Left, U Upward,")) << list;
  EXPECT_NE(list.find("Make entries visible in this menu (by the arrows)"), std::string::npos);
  // A hidden entry is said to be.
  mk_invisible(entry_named(rootmenu, "Pause"));
  // The list is asked for again because the text in hand was made before the entry was hidden.
  EXPECT_NE(key_list_text().find("Pause (hidden)"), std::string::npos);
}

TEST_F(KeyList, ListsEveryHotkeyMenuKeyAndMacroAsTheyAreBoundNow) {
  // The user's set-up: F10 runs Seed, F2 is another Escape, F9 types "/B".
  const int seed = find_fnindex(m_seed);
  // Index 0 is the answer for a command bound to no key, so it must not be used as a binding.
  ASSERT_GT(seed, 0);
  // Seed's present name is passed back in, so only the physical key is new.
  ASSERT_EQ(def_fkey(seed, "[F10]", fkeynames[seed]), 1);
  ASSERT_EQ(def_fkey(KEY_ESC, "[F2]", "<KEY-ESC>"), 1);
  struct mac* head = nullptr;
  // The inner call makes the first node and returns it, and the outer call hangs the second one
  // after it; head then leads the list "/", "B".
  append_mac(head, append_mac(head, nullptr, lkeyof('/')), lkeyof('B'));
  set_macro(indexofname("[F9]"), head);

  const std::string list = key_list_text();
  EXPECT_TRUE(has_line(list, "  [SHIFT-ARROW-RIGHT]  <RIGHT>  Cell menu > Move cursor right")) << list;
  EXPECT_TRUE(has_line(list, "  [ALT-Q]  <QUIT>  Quit > Yes")) << list;
  EXPECT_TRUE(has_line(list, std::string("  [F10]  ") + fkeynames[seed] + "  Seed the cell plane")) << list;
  // Keys that deliver the same logical key share one line, so F2 stands beside Escape instead of
  // getting a line of its own.
  EXPECT_TRUE(has_line(list, "  [ESCAPE] [F2]  <KEY-ESC>  close this menu (escape)")) << list;
  EXPECT_TRUE(has_line(list, "  [ALT-X]  <KEY-TOTAL-ESC>  close every menu")) << list;
  EXPECT_TRUE(has_line(list, "  [F9]  [/][B]")) << list;
  EXPECT_EQ(list.find("  (none)\n"), std::string::npos) << "there is a macro";
  for (const char* key : {"Ctrl+Shift+V", "Ctrl+Shift+Z", "Ctrl+Shift+A", "F1  this list", "F11", "drag over the world"})
    EXPECT_NE(list.find(key), std::string::npos) << key;
  // Every line fits the text screen.
  std::size_t start = 0, longest = 0;
  // Each step measures one line without its newline and starts the next just behind it.
  for (std::size_t end; (end = list.find('\n', start)) != std::string::npos; start = end + 1)
    longest = std::max(longest, end - start);
  EXPECT_LE(longest, static_cast<std::size_t>(kKeyListWidth));
}

TEST_F(KeyList, TheWindowsKeysAreTheTableTheHostsMapKeysBy) {
  const std::string list = key_list_text();
  const std::string head = "\nThe window's and the page's own keys (key script: do:NAME):\n";
  const std::size_t start = list.find(head);
  ASSERT_NE(start, std::string::npos) << list;
  std::string want = head;
  // The expected section is built from the same table the hosts use, so a key added there is
  // expected here without a change to this test.
  for (const ActionKey& k : action_keys())
    want += "  Ctrl+Shift+" + std::string(1, k.letter) + "  " + std::string(k.what) + "  do:" +
            std::string(action_name(k.action)) + "\n";
  want += "  F1  this list (unless F1 has a binding or macro)  do:key-list\n";
  // Comparing one stretch of equal length also checks the order of the lines and that nothing
  // stands between them.
  EXPECT_EQ(list.substr(start, want.size()), want);
}

TEST_F(KeyList, WithoutMacrosItSaysSo) { EXPECT_NE(key_list_text().find("\nMacros:\n  (none)\n"), std::string::npos); }

TEST_F(KeyList, F1ShowsTheListUntilTheUserBindsIt) {
  EXPECT_TRUE(f1_free_for_key_list());
  // The binding alone takes F1 away from the list; no key has to be typed for it.
  ASSERT_EQ(def_fkey(find_fnindex(m_seed), "[F1]", "<SEED>"), 1);
  EXPECT_FALSE(f1_free_for_key_list());
}

// A text-screen host that notes, as its script types each key, what the F1
// query answers then: what a window asks as the key goes down.
class F1Watch : public testing::TextScreenHost {
 public:
  using TextScreenHost::TextScreenHost;
  // The F1 query and the state of the buffer are read before the base class types its next key, so
  // the answer is the one that held as the key went down. Only a poll that turns an empty buffer
  // into a waiting one is noted, so idle polls add nothing.
  void poll() override {
    const bool free = f1_free_for_key_list(), waited = kbd_waiting();
    TextScreenHost::poll();
    if (!waited && kbd_waiting()) answers.push_back(free);
  }
  std::vector<bool> answers;
};

// While a key is being chosen or recorded, F1 must arrive as a plain key, or it could never be
// bound or put in a macro.
TEST_F(KeyList, F1IsAKeyWhileTheProgramReadsAKeyToBindOrRecord) {
  submenu* seed = entry_named(rootmenu, "Seed the cell plane");
  ASSERT_NE(seed, nullptr);
  struct Case {
    const char* what;
    const char* keys;
    std::function<void()> read;
    std::vector<bool> f1_free;  // as each key is typed
  };
  // One answer is expected for each key in the script. For the two assign commands the chosen key
  // finds F1 taken and the confirmation's key finds it free again, while recording a macro keeps
  // it taken for all four keys, the closing Escape included.
  const Case cases[] = {
      // The key chosen, then the confirmation's key.
      {"assign Hotkey", "[F9] [ENTER]", [seed] { meta_hotkey(seed); }, {false, true}},
      {"assign Escape key", "[F9] [ENTER]", [seed] { asgn_escape(seed); }, {false, true}},
      {"Undefine macro", "[F9]", [seed] { undo_macro(seed); }, {false}},
      // The key chosen, the keys recorded and the end.
      {"define key Macro", "[F9] [a] [b] [ESCAPE]", [seed] { mk_macro(seed); }, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto owned = std::make_unique<F1Watch>(testing::script_of(c.keys), "");
    // The reference is taken before the move, since owned is null afterwards and the installed
    // host then holds the object.
    F1Watch& watch = *owned;
    testing::use_host(std::move(owned));
    c.read();
    EXPECT_EQ(watch.answers, c.f1_free);
    // The state must end with the command: a flag left set would keep F1 from the list for good.
    EXPECT_TRUE(f1_free_for_key_list()) << "F9 was chosen: F1 is free again";
  }
}

TEST(KeyListPages, ThePagesComeOneAKeyAndThePictureComesBack) {
  testing::start_program_menus();
  const std::string list = key_list_text();
  const std::size_t lines = static_cast<std::size_t>(std::count(list.begin(), list.end(), '\n'));
  // This rounds up, so a partly filled last page counts: with 20 lines to a page, say, 41 lines
  // give (41 + 19) / 20 = 3 pages.
  const std::size_t pages = (lines + kKeyListPage - 1) / kKeyListPage;
  ASSERT_GE(pages, 2u);
  std::string keys;
  // The last page waits for a key too, so there is one key for each page and not one fewer.
  for (std::size_t i = 0; i < pages; ++i) keys += "[a] ";
  testing::TextScreenHost& host = testing::use_text_host("", testing::script_of(keys));
  setcolor(15);
  rectangle(100, 100, 200, 200);
  const Picture before = screen_picture();
  show_key_list();
  // Position 0 means that nothing was written before the list.
  EXPECT_EQ(host.written.find(list.substr(0, 40)), 0u);
  EXPECT_NE(host.written.find("-- page 1 of " + std::to_string(pages) + ": any key for more, Escape for the picture --"),
            std::string::npos);
  EXPECT_NE(host.written.find("-- any key: back to the picture --"), std::string::npos);
  EXPECT_NE(host.written.find(list.substr(list.size() - 60)), std::string::npos) << "the last page shown";
  EXPECT_EQ(screen_picture().pixels, before.pixels);

  // Escape on the first page: the rest is not shown.
  testing::TextScreenHost& again = testing::use_text_host("", testing::script_of("[ESCAPE]"));
  show_key_list();
  // The last page's prompt is written only when that page is reached, so its absence shows that
  // Escape ended the list early.
  EXPECT_EQ(again.written.find("-- any key: back to the picture --"), std::string::npos);
}

// A text-screen host whose text lands on the window's 80 x 25 text screen
// as well; as its script types each key, it notes the screen's rows.
class PagedTextScreen : public testing::TextScreenHost {
 public:
  using TextScreenHost::TextScreenHost;
  // The text goes both ways: the base class keeps the whole record, and the screen shows only what
  // a user would see at the moment.
  void text_write(std::string_view text) override {
    TextScreenHost::text_write(text);
    screen.write(text);
  }
  // Only the screen is cleared here; the record of all text written stays.
  void text_clear() override { screen.clear(); }
  // The rows are read before the base class types a key, so they show the page that was waiting
  // for it. The page turns only after that.
  void poll() override {
    std::vector<std::string> rows;
    for (int r = 0; r < kTextRows; ++r) rows.push_back(row_text(screen, r));
    const bool waited = kbd_waiting();
    TextScreenHost::poll();
    if (!waited && kbd_waiting()) shown.push_back(rows);
  }
  TextScreen screen;
  std::vector<std::vector<std::string>> shown;  // the screen as each key came
};

TEST(KeyListPages, F1OnTheListTurnsItsPageAsAnyKeyDoes) {
  testing::start_program_menus();
  // Each page takes one key, so four answers mean a list of four pages. A list that grows by a
  // page needs another F1 here.
  auto owned = std::make_unique<F1Watch>(testing::script_of("[F1] [F1] [F1] [F1]"), "");
  F1Watch& watch = *owned;
  testing::use_host(std::move(owned));
  show_key_list();
  // The query answers false as long as the list is up, so F1 turns the page and does not open the
  // list over itself.
  EXPECT_EQ(watch.answers, (std::vector<bool>{false, false, false, false}));
  EXPECT_NE(watch.written.find("-- any key: back to the picture --"), std::string::npos) << "the last page";
  EXPECT_TRUE(f1_free_for_key_list()) << "the list gone";
}

TEST(KeyListPages, EachPageStandsAloneOnTheTextScreen) {
  testing::start_program_menus();
  std::vector<std::string> lines;
  const std::string list = key_list_text();
  for (std::size_t start = 0, end; (end = list.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(list.substr(start, end - start));
  const std::size_t pages = (lines.size() + kKeyListPage - 1) / kKeyListPage;
  // The first, a middle and the last page each have their own case below: two prompts, and a slice
  // cut short at the end of the list.
  ASSERT_GE(pages, 3u) << "a page between the first and the last";
  ASSERT_NE(lines.size() % kKeyListPage, 0u) << "a short last page";
  std::string keys;
  for (std::size_t i = 0; i < pages; ++i) keys += "[a] ";
  auto owned = std::make_unique<PagedTextScreen>(testing::script_of(keys), "");
  PagedTextScreen& host = *owned;
  testing::use_host(std::move(owned));
  show_key_list();
  // One screen is noted for each key, so page n is the screen on which key n was typed.
  ASSERT_EQ(host.shown.size(), pages);
  for (std::size_t page = 0; page < pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    std::vector<std::string> want(lines.begin() + static_cast<long>(page * kKeyListPage),
                                  lines.begin() + static_cast<long>(std::min(lines.size(), (page + 1) * kKeyListPage)));
    want.push_back(page + 1 == pages ? "-- any key: back to the picture --"
                                     : "-- page " + std::to_string(page + 1) + " of " + std::to_string(pages) +
                                           ": any key for more, Escape for the picture --");
    // Blanks at the end of a line can't be told from empty cells on the screen, so they are
    // dropped from the expected rows.
    for (std::string& line : want)
      while (!line.empty() && line.back() == ' ') line.pop_back();
    // Empty rows are expected under the prompt. On the short last page this fails if the longer
    // page before it was not cleared away.
    want.resize(kTextRows);  // blank below
    EXPECT_EQ(host.shown[page], want);
  }
}

}  // namespace
}  // namespace lifebench
