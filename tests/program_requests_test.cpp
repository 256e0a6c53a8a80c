/*
 * Tests the queue that holds a host's requests until deliver() passes them on in the order they
 * were made. Recording targets write a line per arrival into one shared list, so a single
 * comparison checks both content and order. Targets and run speed are global, so each test puts
 * back what it set.
 */
#include "host/common/program_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/run_speed.h"

namespace lifebench {
namespace {

std::vector<std::string> seen;
// While this is set, the key_list action calls deliver() again from inside a delivery; null turns
// that off.
ProgramRequests* nested = nullptr;

void install_recorders() {
  seen.clear();
  set_click_target([](int x, int y) { seen.push_back("click " + std::to_string(x) + " " + std::to_string(y)); });
  // Only the kind's number and x are recorded, so a press at (3, 4) reads "pointer 0 3".
  set_pointer_target([](const PointerEvent& e) {
    seen.push_back("pointer " + std::to_string(static_cast<int>(e.kind)) + " " + std::to_string(e.x));
  });
  set_open_target([](const std::string& path) { seen.push_back("open " + path); });
  set_action_target([](Action a) {
    seen.push_back("do " + std::string(action_name(a)));
    // A target that polls the keyboard may deliver again.
    if (a == Action::key_list && nested) nested->deliver();
  });
}

TEST(ProgramRequestsTest, NothingReachesTheProgramBeforeDeliveryThenAllInOrder) {
  install_recorders();
  ProgramRequests requests;
  requests.action(Action::undo);
  requests.click(3, 4);
  requests.pointer({PointerEvent::Kind::press, 3, 4, false});
  requests.action(Action::paste);
  requests.open("glider.rle");
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(requests.empty());
  requests.deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"do undo", "click 3 4", "pointer 0 3", "do paste", "open glider.rle"}));
  EXPECT_TRUE(requests.empty());
  requests.deliver();
  EXPECT_EQ(seen.size(), 5u);
  reset_program_link();
}

TEST(ProgramRequestsTest, ADeliveryFromWithinATargetGoesOnInOrder) {
  install_recorders();
  ProgramRequests requests;
  nested = &requests;
  requests.action(Action::key_list);
  requests.action(Action::redo);
  requests.pointer({PointerEvent::Kind::release, 9, 9, false});
  // The redo and the release must each arrive once, after key-list, whichever of the two nested
  // calls hands them over. key_list has to be off the queue before its target runs, or the inner
  // call would deliver it again without end.
  requests.deliver();
  // Cleared before requests goes out of scope, which would leave the pointer dangling.
  nested = nullptr;
  EXPECT_EQ(seen, (std::vector<std::string>{"do key-list", "do redo", "pointer 2 9"}));
  reset_program_link();
}

// The page's rule box, speed control and pastes wait in the same queue, in
// their turn among the rest; the rule's answer goes back to whoever asked.
TEST(ProgramRequestsTest, ARuleASpeedAndPastesWaitTheirTurnAndTheRulesAnswerComesBack) {
  install_recorders();
  set_rule_target([](std::string_view typed) -> std::string {
    seen.push_back("rule " + std::string(typed));
    return typed == "B9" ? "no cell has 9 neighbours" : "";
  });
  reset_run_speed();
  ProgramRequests requests;
  std::vector<std::string> answers;
  // An accepted rule answers with an empty string, recorded as "set" to stand out in the list.
  const auto answer = [&answers](const std::string& a) { answers.push_back(a.empty() ? "set" : a); };
  requests.rule("B36/S23", answer);
  requests.speed(4);
  requests.action(Action::undo);
  requests.rule("B9", answer);
  // Each paste hands its own text over just before its action.
  requests.paste("first", [](std::string t) { seen.push_back("clipboard " + t); });
  requests.paste("second", [](std::string t) { seen.push_back("clipboard " + t); });
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(run_speed(), kDefaultSpeed) << "the speed waits for the poll";
  requests.deliver();
  // The speed change has no recorder and so no line here; run_speed() below shows that it arrived.
  EXPECT_EQ(seen, (std::vector<std::string>{"rule B36/S23", "do undo", "rule B9", "clipboard first", "do paste",
                                            "clipboard second", "do paste"}));
  EXPECT_EQ(answers, (std::vector<std::string>{"set", "no cell has 9 neighbours"}));
  EXPECT_EQ(run_speed(), 4);
  reset_run_speed();
  reset_program_link();
}

}  // namespace
}  // namespace lifebench
