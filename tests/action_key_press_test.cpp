/*
 * Checks which key presses action_key_press takes as actions, and when a taken press has its ask
 * flag set. The query given to set_f1_query outlives the call, so each test sets its own before
 * the first press and does not depend on what another left behind.
 */
#include "host/common/action_key_press.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace lifebench {
namespace {

constexpr std::uint8_t kCtrlShift = kCtrlDown | kLeftShift;
// Takes lower-case letters only: 'c' gives usage::A + 2.
constexpr KeyUsage key_of(char letter) { return static_cast<KeyUsage>(usage::A + (letter - 'a')); }

// One press and its expected outcome: layout is the character the keyboard layout gives the key, 0
// for none, and an empty action means the press is not taken.
struct Case {
  const char* what;
  char layout;
  KeyUsage key;
  std::uint8_t shift;
  std::optional<Action> action;
};

TEST(ActionKeyPressTest, CtrlAndShiftWithALetterOfTheTableAndNothingElse) {
  const Case cases[] = {
      {"Ctrl+Shift+V", 'v', key_of('v'), kCtrlShift, Action::paste},
      {"either Shift, the layout's upper case", 'Z', key_of('z'), kCtrlDown | kRightShift, Action::undo},
      {"both Shifts", 'c', key_of('c'), kCtrlDown | kLeftShift | kRightShift, Action::copy},
      {"Ctrl alone is the program's", 'v', key_of('v'), kCtrlDown, std::nullopt},
      {"Shift alone", 'v', key_of('v'), kLeftShift, std::nullopt},
      {"with Alt too", 'v', key_of('v'), kCtrlShift | kAltDown, std::nullopt},
      {"a letter without an action", 'q', key_of('q'), kCtrlShift, std::nullopt},
      {"a digit", '1', usage::Digit1, kCtrlShift, std::nullopt},
      {"a key that types no letter", 0, usage::Return, kCtrlShift, std::nullopt},
      // The layout's letter decides: AZERTY's Z is on the US W.
      {"the layout's letter", 'z', key_of('w'), kCtrlShift, Action::undo},
      {"the layout's letter over the US one", 'w', key_of('z'), kCtrlShift, std::nullopt},
      // A layout without ASCII letters (Cyrillic): the US key at that place.
      {"no letter in the layout", 0, key_of('y'), kCtrlShift, Action::redo},
  };
  set_f1_query(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<ActionKeyPress> press = action_key_press(c.layout, c.key, c.shift, false);
    // Stops here on a mismatch, since *c.action below may be read only when an action is expected.
    ASSERT_EQ(press.has_value(), c.action.has_value());
    if (press) {
      EXPECT_EQ(press->action, *c.action);
      EXPECT_TRUE(press->ask);
    }
  }
}

TEST(ActionKeyPressTest, PlainF1IsTheKeyListWhenTheProgramSaysSo) {
  set_f1_query(nullptr);
  EXPECT_FALSE(action_key_press(0, usage::F1, 0, false)) << "no answer: F1 is typed";
  set_f1_query([] { return false; });
  EXPECT_FALSE(action_key_press(0, usage::F1, 0, false)) << "F1 bound: typed";
  set_f1_query([] { return true; });
  const std::optional<ActionKeyPress> press = action_key_press(0, usage::F1, 0, false);
  ASSERT_TRUE(press);
  EXPECT_EQ(press->action, Action::key_list);
  // F1 counts only with no shift state at all, even while the query still answers true.
  for (std::uint8_t shift : {std::uint8_t{kLeftShift}, std::uint8_t{kCtrlDown}, std::uint8_t{kAltDown}})
    EXPECT_FALSE(action_key_press(0, usage::F1, shift, false)) << int{shift};
  EXPECT_FALSE(action_key_press(0, static_cast<KeyUsage>(usage::F1 + 1), 0, false)) << "F2";
  set_f1_query(nullptr);
}

TEST(ActionKeyPressTest, ARepeatAsksAgainOnlyForActionsThatRepeat) {
  // F1 is taken only under a query that answers true, and the loop below needs it taken.
  set_f1_query([] { return true; });
  const std::optional<ActionKeyPress> undo = action_key_press('z', key_of('z'), kCtrlShift, true);
  ASSERT_TRUE(undo);
  EXPECT_TRUE(undo->ask);
  // Paste and the key list are still taken when held, but with ask false, unlike undo above. Both
  // tuples must deduce to one type for the braced list, hence '\0' and std::uint8_t{0} instead of
  // a plain 0.
  for (const auto& [layout, key, shift] : {std::tuple{'v', key_of('v'), kCtrlShift}, std::tuple{'\0', usage::F1, std::uint8_t{0}}}) {
    const std::optional<ActionKeyPress> held = action_key_press(layout, key, shift, true);
    ASSERT_TRUE(held) << "a repeat is taken, not typed";
    EXPECT_FALSE(held->ask);
  }
  set_f1_query(nullptr);
}

}  // namespace
}  // namespace lifebench
