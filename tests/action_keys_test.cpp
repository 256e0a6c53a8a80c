/*
 * Checks the letters bound to actions in both directions: from an action to its letter, and from a
 * character back to its action. The first test walks the whole range of actions, the next two pin
 * particular letters and characters, and the last two cover repeating while held and the help
 * text. No test needs setup or leaves anything for the next.
 */
#include "platform/action_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/cli.h"

namespace lifebench {
namespace {

TEST(ActionKeysTest, EveryActionButTheKeyListHasItsOwnLetterThatReadsBack) {
  std::set<char> letters;
  // Relies on the actions being numbered from 0 to kActionCount - 1 without gaps, since each
  // number is cast straight to an Action.
  for (int i = 0; i < kActionCount; ++i) {
    const auto action = static_cast<Action>(i);
    const std::optional<char> letter = ctrl_shift_letter(action);
    if (action == Action::key_list) {
      EXPECT_FALSE(letter.has_value()) << "the key list is F1's";
      continue;
    }
    ASSERT_TRUE(letter.has_value()) << action_name(action);
    EXPECT_TRUE(*letter >= 'A' && *letter <= 'Z') << action_name(action);
    EXPECT_TRUE(letters.insert(*letter).second) << "Ctrl+Shift+" << *letter << " twice";
    EXPECT_EQ(ctrl_shift_action(*letter), action);
    EXPECT_EQ(ctrl_shift_action(static_cast<char>(*letter - 'A' + 'a')), action) << "either case";
  }
  // The key list was skipped above, so an extra row for it in the table would fail here.
  EXPECT_EQ(action_keys().size(), letters.size());
  for (const ActionKey& k : action_keys()) EXPECT_FALSE(k.what.empty()) << k.letter;
}

TEST(ActionKeysTest, TheAgreedCombinations) {
  const std::pair<char, Action> agreed[] = {
      {'V', Action::paste},        {'C', Action::copy},           {'Z', Action::undo},
      {'Y', Action::redo},         {'L', Action::rotate_left},    {'R', Action::rotate_right},
      {'H', Action::flip_left_right}, {'U', Action::flip_top_bottom}, {'A', Action::mark_world},
      {'E', Action::empty_world},  {'F', Action::faster},         {'S', Action::slower},
      {'B', Action::ask_rule},     {'G', Action::go_to_generation}, {'P', Action::until_repeat},
  };
  for (const auto& [letter, action] : agreed) EXPECT_EQ(ctrl_shift_action(letter), action) << letter;
}

TEST(ActionKeysTest, OtherLettersAndCharactersHaveNoAction) {
  // '@' sits just before 'A' in ASCII, and '\x16' is the control code for Ctrl+V, which must not
  // pass for the letter V.
  for (char c : {'Q', 'q', 'W', 'X', 'T', 'N', 'J', 'K', 'M', '1', '@', ' ', '\0', '\x16'})
    EXPECT_FALSE(ctrl_shift_action(c).has_value()) << static_cast<int>(c);
}

TEST(ActionKeysTest, StepsRepeatWhenHeldAndQuestionsDoNot) {
  for (Action a : {Action::undo, Action::redo, Action::rotate_left, Action::flip_top_bottom, Action::faster})
    EXPECT_TRUE(repeats_when_held(a)) << action_name(a);
  for (Action a : {Action::paste, Action::copy, Action::key_list, Action::ask_rule, Action::go_to_generation,
                   Action::until_repeat, Action::empty_world, Action::mark_world})
    EXPECT_FALSE(repeats_when_held(a)) << action_name(a);
}

TEST(ActionKeysTest, TheHelpListsEveryCombinationAndF1) {
  const std::string help = usage_text();
  for (const ActionKey& k : action_keys())
    EXPECT_NE(help.find("  Ctrl+Shift+" + std::string(1, k.letter) + "  "), std::string::npos) << k.letter;
  // The line break is part of the searched text, so wrapping the help differently fails here.
  EXPECT_NE(help.find("F1 lists the\nkeys"), std::string::npos);
}

}  // namespace
}  // namespace lifebench
