// Recording key macros on the text screen and removing them.
#include "menu/macros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/getkey.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/menutree.h"
#include "capture/png.h"
#include "platform/screen.h"
#include "support/key_setup.h"
#include "support/menu_fixture.h"
#include "support/pad_picture.h"
#include "support/picture_check.h"

namespace lifebench {
namespace {

// The recorder test compares the whole text screen with these strings, so every space and line
// break in them counts.
const std::string kIntro =
    "                          --- Macro facility ---  \n\n"
    "This utility allows you to define which keys will be pressed for you whenever\n"
    "you press a given key.  So, for example, you can assign F9 to go into the menus\n"
    "and enter this utility.\n\n"
    "Press the key to which you wish to assign a macro: ";
const std::string kWarning =
    "\n          ----->>>>> warning: macro already exists.\n"
    "          Press the macro key to see it's expansion.\n\n";
const std::string kHowToEnd =
    "Now type the keys that the macro key will expand as.\n"
    "Press the <ESCAPE> function when you are done.\n";

// Gives the named key a macro directly, without the recorder. The name must be one the key table
// knows, since the slot is used unchecked.
void set_macro(const char* name, const std::vector<std::int32_t>& codes) {
  const int slot = indexofname(name);
  macs_free(mac[slot]);
  // The slot must not go on pointing at the freed chain. With no codes it stays null, which leaves
  // the key without a macro.
  mac[slot] = nullptr;
  struct mac* last = nullptr;
  // Each call returns the new tail, which goes into the next call, so the keys play in the order
  // given.
  for (std::int32_t code : codes) last = append_mac(mac[slot], last, code);
}

// Something on the screen for the excursion to bring back.
void draw_scene() {
  setfillstyle(7, 1);
  bar(100, 100, 300, 200);
  rectangle(5, 5, 700, 340);
}

struct Recording {
  const char* what;
  const char* keys;
  // Empty leaves F8 as start_program_tables set it up.
  std::vector<std::int32_t> f8;   // a macro F8 has before recording
  const char* slot_name;          // the slot the macro lands in
  // True also for [ENTER] and [ESCAPE], whose start-up bindings count as existing macros.
  bool warned;
  std::vector<std::int32_t> recorded;
  std::string shown;              // the recorded keys' names
};

TEST(MacroRecorder, RecordsTheKeysAsTheKeyReaderDeliversThem) {
  // The first key of a script picks the slot and the typed [ESCAPE] ends the recording. A KEY_ESC
  // that comes out of a macro is recorded instead. The old macro stays in force while its
  // replacement is recorded: in "[F8] [F8] [c] [ESCAPE]" the second F8 still plays 0x10061, so F8
  // ends up with {0x10061, 0x10063}.
  const std::vector<Recording> cases = {
      {"bound key and plain key", "[F9] [ARROW-RIGHT] [a] [ESCAPE]", {}, "[F9]", false,
       {KEY_RIGHT, 0x10061}, "<KEY-RIGHT>[a]"},
      {"ended at once drops the binding", "[ENTER] [ESCAPE]", {}, "[ENTER]", true, {}, ""},
      {"Escape for itself", "[ESCAPE] [b] [ESCAPE]", {}, "[ESCAPE]", true, {0x10062}, "[b]"},
      {"a key outside the table", "[F9] [00010003] [ESCAPE]", {}, "[F9]", false, {0x10003}, "[00010003]"},
      {"a key with a macro plays it", "[F9] [F8] [ESCAPE]", {0x10061, 0x10062}, "[F9]", false,
       {0x10061, 0x10062}, "[a][b]"},
      {"504 inside a macro is recorded", "[F9] [F8] [ESCAPE]", {0x10061, KEY_ESC, 0x10062}, "[F9]", false,
       {0x10061, KEY_ESC, 0x10062}, "[a]<KEY-ESC>[b]"},
      {"the key being defined plays its macro", "[F8] [F8] [c] [ESCAPE]", {0x10061}, "[F8]", true,
       {0x10061, 0x10063}, "[a][c]"},
      {"an unknown key is filed under slot 0", "[00010003] [a] [ESCAPE]", {}, "[CTRL-A]", false, {0x10061},
       "[a]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::start_program_tables(c.keys);
    if (!c.f8.empty()) set_macro("[F8]", c.f8);
    draw_scene();
    const Picture before = screen_picture();
    // Saved because mk_macro must leave the same wait hook installed when it returns.
    const fn hook = the_wait_key;
    mk_macro(nullptr);

    EXPECT_EQ(testing::macro_of(c.slot_name), c.recorded);
    std::string expected = kIntro + c.slot_name + "\n";
    if (c.warned) expected += kWarning;
    expected += kHowToEnd + c.shown;
    EXPECT_EQ(testing::text_screen(), expected);
    EXPECT_TRUE(testing::pictures_equal(before, screen_picture()));
    EXPECT_EQ(the_wait_key, hook);
    // Hotkeys must be on again and no macro key left pending, or the next key read would behave
    // differently.
    EXPECT_EQ(enable_hotkeys, 1);
    EXPECT_EQ(keys_ptr, 0);
  }
}

TEST(MacroRecorder, TheRecordedKeyPlaysItsMacro) {
  // Recording uses up the first four keys; the second F9 and the last Escape are left for
  // get_stack_key.
  testing::start_program_tables("[F9] [ARROW-RIGHT] [a] [ESCAPE] [F9] [ESCAPE]");
  mk_macro(nullptr);
  get_stack_key();
  EXPECT_EQ(the_key, KEY_RIGHT);
  // One press of F9 expands to two keys, so the second is ready without another key from the
  // script.
  EXPECT_EQ(keyready(), 1) << "the rest of the macro is pending";
  get_stack_key();
  EXPECT_EQ(the_key, 0x10061);
  get_stack_key();
  EXPECT_EQ(the_key, KEY_ESC) << "Escape still ends menus and recordings";
}

struct Removal {
  const char* what;
  const char* keys;
  const char* emptied;   // the key that loses its macro, or null
  bool internal_problem;
};

TEST(UndoMacro, RemovesTheMacroOrBindingOfTheKeyPressed) {
  // Each wait:1 yields one picture in shots(). The refused keys need a second one for the problem
  // message, then [ENTER] to dismiss it. CTRL-A is refused although it has a macro, because its
  // slot is 0.
  const std::vector<Removal> cases = {
      {"Escape's binding", "wait:1 [ESCAPE]", "[ESCAPE]", false},
      {"a recorded macro", "wait:1 [F9]", "[F9]", false},
      {"a key without a macro", "wait:1 [F10]", nullptr, false},
      {"a key outside the table", "wait:1 [00010003] wait:1 [ENTER]", nullptr, true},
      {"the key in slot 0", "wait:1 [CTRL-A] wait:1 [ENTER]", nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::start_program_tables(c.keys);
    // Both macros are present in every case, so removing the wrong one shows up in the comparison
    // of the whole key setup.
    set_macro("[F9]", {0x10061, 0x10062});
    set_macro("[CTRL-A]", {0x10063});
    submenu* entry = newmenu(nofn);
    // The pad is expected at this position, the same 120, 90 given to pad_picture below.
    entry->belowx = 120;
    entry->belowy = 90;
    draw_scene();
    const Picture before = screen_picture();
    // Taken after the macros are set; the only change allowed is the emptied slot.
    testing::KeySetup expected = testing::KeySetup::now();
    if (c.emptied) expected.macros[indexofname(c.emptied)].clear();
    const Picture prompt = testing::pad_picture(120, 90, "Press the key from which you wish to UNASSIGN a macro.", 0);
    const Picture problem = testing::pad_picture(120, 90, "Internal problem.", 8);

    undo_macro(entry);
    const testing::KeySetup after = testing::KeySetup::now();
    EXPECT_EQ(expected, after) << testing::differences(expected, after);
    // Fatal on a mismatch, because the checks below index into shots().
    ASSERT_EQ(testing::shots().size(), c.internal_problem ? 2u : 1u);
    EXPECT_TRUE(testing::pictures_equal(prompt, testing::shots()[0]));
    if (c.internal_problem) {
      EXPECT_TRUE(testing::pictures_equal(problem, testing::shots()[1]));
    }
    EXPECT_TRUE(testing::pictures_equal(before, screen_picture()));
  }
}

TEST(UndoMacro, EscapeWithoutItsBindingNoLongerDeliversKeyEsc) {
  // The first Escape answers the prompt and loses its binding; the second is read without it.
  testing::start_program_tables("[ESCAPE] [ESCAPE]");
  submenu* entry = newmenu(nofn);
  undo_macro(entry);
  get_stack_key();
  // The plain key code is 0x10000 plus the character, here 0x1B, just as [a] gives 0x10061.
  EXPECT_EQ(the_key, 0x1001B);
}

}  // namespace
}  // namespace lifebench
