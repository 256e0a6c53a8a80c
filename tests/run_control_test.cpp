// The run-control actions: the speed at once, the text-screen commands once
// the world is in front; and how the program wires them to the hosts.
#include "app/actions.h"

#include <gtest/gtest.h>

#include <string>

#include "app/lifebench.h"
#include "app/simulation.h"
#include "cells/engine/plane.h"
#include "cells/engine/rule.h"
#include "host/headless/headless_host.h"
#include "platform/population_log.h"
#include "platform/program_link.h"
#include "platform/run_speed.h"
#include "support/platform_fixture.h"
#include "support/text_host.h"

namespace lifebench {
namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(RunControl, FasterAndSlowerTakeEffectAtOnce) {
  testing::start_platform();
  ask_for_action(Action::faster);
  EXPECT_EQ(run_speed(), 120);
  ask_for_action(Action::slower);
  ask_for_action(Action::slower);
  EXPECT_EQ(run_speed(), 30);
  EXPECT_EQ(world_status_now().speed, 30);
}

TEST(RunControl, LeavesOtherActionsAlone) {
  testing::start_platform();
  for (const Action a : {Action::paste, Action::copy, Action::undo, Action::redo, Action::rotate_left,
                         Action::rotate_right, Action::flip_left_right, Action::flip_top_bottom, Action::mark_world,
                         Action::empty_world, Action::key_list})
    ask_for_action(a);
  EXPECT_EQ(run_speed(), kDefaultSpeed);
}

TEST(RunControl, TextScreenCommandsWaitAndThenRunInTheirOrder) {
  testing::TextScreenHost& h = testing::start_text_platform("+5\nB36/S23\n");
  ask_for_action(Action::go_to_generation);
  ask_for_action(Action::ask_rule);
  EXPECT_TRUE(h.written.empty()) << "asked for at once: " << h.written;
  EXPECT_EQ(generations, 0u);
  serve_requests();
  EXPECT_EQ(generations, 5u);
  EXPECT_EQ(rule_name(world_rule()), "B36/S23");
  EXPECT_LT(h.written.find("Go to generation"), h.written.find("Enter a rule"));
  // Carried out once only.
  h.written.clear();
  serve_requests();
  EXPECT_TRUE(h.written.empty());
  set_world_rule(kLifeRule);
}

// A headless host that asks for an action at its first keyboard poll, as a
// window's key combination would while the menus are open.
class AskingHost : public testing::TextScreenHost {
 public:
  AskingHost(KeyScript script, std::string typed, Action action)
      : TextScreenHost(std::move(script), std::move(typed)), action_(action) {}
  void poll() override {
    if (!asked_) {
      asked_ = true;
      request_action(action_);
      world_was = generations;
    }
    TextScreenHost::poll();
  }
  std::uint64_t world_was = 0;

 private:
  Action action_;
  bool asked_ = false;
};

// The run state when the first generation of a run was computed.
int steps_seen = 99;
void note_steps(std::uint64_t, int) {
  if (steps_seen == 99) steps_seen = steps;
}

TEST(RunControl, TheProgramTakesActionsAndRunsTheTextOnesWithTheWorldInFront) {
  reset_program_link();
  testing::start_platform();
  add_population_observer(note_steps);
  steps_seen = 99;
  // Pause from the menus ([P]), then the script ends.
  auto owned = std::make_unique<AskingHost>(testing::script_of("[P] wait:3"), "+7\n", Action::go_to_generation);
  AskingHost& h = *owned;
  testing::use_host(std::move(owned));
  start_program();
  EXPECT_THROW(main_loop(), ScriptExhausted);
  // Asked for in the menus, carried out once Pause had closed them.
  EXPECT_TRUE(has(h.written, "The world is at generation 0.")) << h.written;
  EXPECT_EQ(generations, 7u);
  EXPECT_EQ(steps_seen, 0) << "run before Pause closed the menus";
  EXPECT_EQ(steps, 0) << "still paused";
  // The speed actions reach the program at once.
  request_action(Action::faster);
  EXPECT_EQ(run_speed(), 120);
  reset_program_link();
}

}  // namespace
}  // namespace lifebench
