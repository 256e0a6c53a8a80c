// Binding keys while the system runs: a key for a menu entry's command, and
// another escape key.
#include "menu/assign.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/config.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/menutree.h"
#include "menu/navigate.h"
#include "capture/png.h"
#include "platform/screen.h"
#include "support/key_setup.h"
#include "support/menu_fixture.h"
#include "support/pad_picture.h"
#include "support/picture_check.h"

namespace lifebench {
namespace {

constexpr const char* kPrompt = "Press the key you wish to assign this function to.";
// Shared by the whole file, so a test that counts calls sets it to 0 just before the dispatch.
int runs = 0;
void counted_command(submenu*) { ++runs; }

// The position matters to the picture tests: the prompt pad is expected at the entry's belowx and
// belowy.
submenu* entry_at(int x, int y, fn command, const char* name = "Counted") {
  submenu* entry = newmenu(command);
  entry->shortname = name;
  entry->belowx = static_cast<std::int16_t>(x);
  entry->belowy = static_cast<std::int16_t>(y);
  return entry;
}

TEST(MetaHotkey, BindsTheKeyPressedToTheEntrysCommand) {
  // The first [F9] answers the prompt, [ENTER] ends the confirmation, and the last [F9] is left
  // over for call_for_key below. The two waits account for the two pictures taken.
  testing::start_program_tables("wait:1 [F9] wait:1 [ENTER] [F9]");
  submenu* entry = entry_at(120, 90, counted_command);
  // Index 0 stands for a command without a logical key, so the binding has to create one.
  ASSERT_EQ(find_fnindex(counted_command), 0);
  const Picture prompt = testing::pad_picture(120, 90, kPrompt, 0);
  meta_hotkey(entry);

  const int fkey = find_fnindex(counted_command);
  ASSERT_GT(fkey, 0) << "the command got a logical key";
  ASSERT_NE(fkeynames[fkey], nullptr);
  EXPECT_EQ(testing::macro_of("[F9]"), std::vector<std::int32_t>{fkey});
  ASSERT_EQ(testing::shots().size(), 2u);
  EXPECT_TRUE(testing::pictures_equal(prompt, testing::shots()[0]));
  // Spelled out by hand and compared with assignment_text, so the expected picture does not rest
  // on the function under test.
  const std::string confirmation = std::string("key [F9] assigned function ") + fkeynames[fkey];
  EXPECT_EQ(assignment_text("[F9]", fkeynames[fkey]), confirmation);
  EXPECT_TRUE(testing::pictures_equal(testing::pad_picture(120, 90, confirmation, 1), testing::shots()[1]));

  runs = 0;
  call_for_key(rootmenu);  // the hotkey dispatch of the running world
  EXPECT_EQ(runs, 1);
}

// Escape is taken as the key to bind, not as a way out of the prompt. The command already has a
// logical key from new_fn, and the binding must reuse it under its old name.
TEST(MetaHotkey, ReplacesTheKeysMacroOrBindingAndKeepsTheFunctionsName) {
  testing::start_program_tables("[ESCAPE] [ENTER] [ESCAPE]");
  submenu* entry = entry_at(0, 0, counted_command);
  new_fn(counted_command, "Counted");
  const int fkey = find_fnindex(counted_command);
  const std::string name = fkeynames[fkey];
  meta_hotkey(entry);
  EXPECT_EQ(testing::macro_of("[ESCAPE]"), std::vector<std::int32_t>{fkey});
  EXPECT_EQ(fkeynames[fkey], name);
  // Reads the second [ESCAPE] of the script, which now goes through the new macro.
  get_stack_key();
  EXPECT_EQ(the_key, fkey) << "Escape now runs the command instead of leaving menus";
}

// The root menu's own command is nofn, so that is what gets a logical key and lands on [F9].
TEST(MetaHotkey, OnTheRootMenuBindsTheCommandThatDoesNothing) {
  testing::start_program_tables("[F9] [ENTER]");
  meta_hotkey(rootmenu);
  const int fkey = find_fnindex(nofn);
  ASSERT_GT(fkey, 0);
  EXPECT_EQ(testing::macro_of("[F9]"), std::vector<std::int32_t>{fkey});
}

TEST(MetaHotkey, AKeyOutsideTheTableIsNamedAsSlotZeroAndBindsNothing) {
  testing::start_program_tables("[00010003] wait:1 [ENTER]");
  submenu* entry = entry_at(120, 90, counted_command);
  new_fn(counted_command, "Counted");
  const int fkey = find_fnindex(counted_command);
  // Taken after new_fn, because giving the command its logical key changes the setup too; from
  // here on nothing may differ.
  const testing::KeySetup before = testing::KeySetup::now();
  const Picture confirmation =
      testing::pad_picture(120, 90, std::string("key [CTRL-A] assigned function ") + fkeynames[fkey], 1);
  meta_hotkey(entry);
  const testing::KeySetup after = testing::KeySetup::now();
  EXPECT_EQ(before, after) << testing::differences(before, after);
  ASSERT_EQ(testing::shots().size(), 1u);
  EXPECT_TRUE(testing::pictures_equal(confirmation, testing::shots()[0]));
}

TEST(MetaHotkey, LongNamesAreHeldWholeAndShownCutToTheScreen) {
  testing::start_program_tables("[F9] wait:1 [ENTER]");
  const std::string key_name(68, 'K'), function_name(68, 'F');
  // The slot is found by its old name before the new one replaces it, so the later lookup has to
  // use key_name.
  keynames[indexofname("[F9]")] = key_name.c_str();
  submenu* entry = entry_at(120, 90, counted_command);
  new_fn(counted_command, "Counted");
  const int fkey = find_fnindex(counted_command);
  fkeynames[fkey] = function_name.c_str();
  // 4 + 68 + 19 + 68 = 159 characters, well over the 86 that fit, so the picture ends at "assigned
  // func" while the text itself stays whole.
  const std::string whole = assignment_text(key_name.c_str(), function_name.c_str());
  EXPECT_EQ(whole, "key " + key_name + " assigned function " + function_name);
  // The screen holds 86 characters in a pad moved to x = 10.
  const Picture cut = testing::pad_picture(10, 90, whole.substr(0, 86), 1);
  meta_hotkey(entry);
  EXPECT_EQ(mac[indexofname(key_name.c_str())]->fkey, fkey);
  ASSERT_EQ(testing::shots().size(), 1u);
  EXPECT_TRUE(testing::pictures_equal(cut, testing::shots()[0]));
}

TEST(AsgnEscape, AddsAnEscapeKeyAndKeepsTheOldOne) {
  // [F2] is the new escape key and [ENTER] ends the display of its name. The trailing [F2] and
  // [ESCAPE] are read by the two get_stack_key calls, and both must give KEY_ESC.
  testing::start_program_tables("wait:1 [F2] wait:1 [ENTER] [F2] [ESCAPE]");
  submenu* entry = entry_at(200, 40, nofn);
  const Picture prompt = testing::pad_picture(200, 40, "Which key should become <ESCAPE>?", 0);
  // The name appears at a fixed (50, 50), unlike the prompt, which follows the entry's position.
  const Picture name = testing::pad_picture(50, 50, "[F2]", 1);
  asgn_escape(entry);
  ASSERT_EQ(testing::shots().size(), 2u);
  EXPECT_TRUE(testing::pictures_equal(prompt, testing::shots()[0]));
  EXPECT_TRUE(testing::pictures_equal(name, testing::shots()[1]));
  EXPECT_STREQ(fkeynames[KEY_ESC], "<KEY-ESC>");
  get_stack_key();
  EXPECT_EQ(the_key, KEY_ESC);
  get_stack_key();
  EXPECT_EQ(the_key, KEY_ESC);
  // The configuration text must carry both keys, each with its own <KEY-ESC> entry, or one of them
  // would be missing from it.
  const std::string file = config_text();
  EXPECT_NE(file.find("\n[ESCAPE]\n<KEY-ESC>\n\n"), std::string::npos);
  EXPECT_NE(file.find("\n[F2]\n<KEY-ESC>\n\n"), std::string::npos);
}

TEST(AsgnEscape, AKeyOutsideTheTableShowsSlotZerosNameAndBindsNothing) {
  testing::start_program_tables("[00010003] wait:1 [ENTER]");
  const testing::KeySetup before = testing::KeySetup::now();
  const Picture name = testing::pad_picture(50, 50, "[CTRL-A]", 1);
  // Only one wait is scripted, after the key, so the single picture is the name and not the
  // prompt.
  asgn_escape(rootmenu);
  const testing::KeySetup after = testing::KeySetup::now();
  EXPECT_EQ(before, after) << testing::differences(before, after);
  ASSERT_EQ(testing::shots().size(), 1u);
  EXPECT_TRUE(testing::pictures_equal(name, testing::shots()[0]));
}

}  // namespace
}  // namespace lifebench
