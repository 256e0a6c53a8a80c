/*
 * Tests the process-wide link through which hosts reach the program: action names convert both
 * ways, and requests, pointer events and queries go to whatever functions are installed. Because
 * the link is global, the tests that install something reset it first and again afterwards.
 * Recorders append to vectors at namespace scope, which the assertions then read.
 */
#include "platform/program_link.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace lifebench {
namespace {

TEST(ProgramLinkTest, EveryActionHasItsOwnNameThatReadsBack) {
  std::set<std::string_view> names;
  // The cast relies on the Action values running from 0 to kActionCount - 1 without gaps.
  for (int i = 0; i < kActionCount; ++i) {
    const auto action = static_cast<Action>(i);
    const std::string_view name = action_name(action);
    EXPECT_FALSE(name.empty()) << i;
    EXPECT_EQ(name.find('_'), std::string_view::npos) << name;
    EXPECT_TRUE(names.insert(name).second) << "named twice: " << name;
    // Ends the test on a failed lookup, since dereferencing an empty optional on the next line
    // would be undefined.
    ASSERT_TRUE(action_named(name).has_value()) << name;
    EXPECT_EQ(*action_named(name), action);
  }
  EXPECT_EQ(action_name(Action::rotate_left), "rotate-left");
  EXPECT_EQ(action_name(Action::until_repeat), "until-repeat");
}

TEST(ProgramLinkTest, UnknownActionNamesAreNone) {
  // Near misses in case, separator, trailing space and length: only the exact name may match.
  for (const char* name : {"", "Paste", "rotate_left", "paste ", "until-repeats"})
    EXPECT_FALSE(action_named(name).has_value()) << '"' << name << '"';
}

std::vector<Action> seen_actions;
std::vector<PointerEvent> seen_pointer;

TEST(ProgramLinkTest, TargetsReceiveWhatHostsSendUntilReset) {
  reset_program_link();
  seen_actions.clear();
  seen_pointer.clear();
  request_action(Action::undo);  // nothing installed: dropped
  screen_pointer({PointerEvent::Kind::press, 1, 2, false});
  EXPECT_FALSE(f1_shows_key_list());

  set_action_target([](Action a) { seen_actions.push_back(a); });
  set_pointer_target([](const PointerEvent& e) { seen_pointer.push_back(e); });
  set_f1_query([] { return true; });
  request_action(Action::flip_top_bottom);
  screen_pointer({PointerEvent::Kind::move, 700, 10, true});
  EXPECT_TRUE(f1_shows_key_list());
  ASSERT_EQ(seen_actions.size(), 1u);
  EXPECT_EQ(seen_actions[0], Action::flip_top_bottom);
  ASSERT_EQ(seen_pointer.size(), 1u);
  EXPECT_EQ(seen_pointer[0].x, 700);
  EXPECT_TRUE(seen_pointer[0].marking);

  reset_program_link();
  request_action(Action::paste);
  screen_pointer({PointerEvent::Kind::release, 0, 0, false});
  // Still one entry each, from before the reset: the paste and the release reached no recorder.
  EXPECT_EQ(seen_actions.size(), 1u);
  EXPECT_EQ(seen_pointer.size(), 1u);
  EXPECT_FALSE(f1_shows_key_list());
}

TEST(ProgramLinkTest, TheKeyListIsTheSourcesTextUntilReset) {
  reset_program_link();
  EXPECT_EQ(key_list(), "");
  set_key_list_source([] { return std::string("F1  the key list\n"); });
  EXPECT_EQ(key_list(), "F1  the key list\n");
  reset_program_link();
  EXPECT_EQ(key_list(), "");
}

}  // namespace
}  // namespace lifebench
