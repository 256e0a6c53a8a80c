#include "app/run_control.h"

#include <deque>
#include <optional>

#include "app/run_prompts.h"
#include "app/until_repeat.h"
#include "cells/engine/plane.h"
#include "platform/run_speed.h"

namespace lifebench {
namespace {

// Asked for more often than this before the world comes to the front, the
// later requests are dropped, as a full keyboard buffer drops keys.
constexpr std::size_t kMostWaiting = 8;

std::deque<Action> waiting;
std::optional<life_rule> held_rule;

void set_held_rule() {
  if (held_rule) set_world_rule(*held_rule);
  held_rule.reset();
}

}  // namespace

bool run_control_action(Action action) {
  switch (action) {
    case Action::faster: set_run_speed(faster_speed(run_speed())); return true;
    case Action::slower: set_run_speed(slower_speed(run_speed())); return true;
    case Action::ask_rule:
    case Action::go_to_generation:
    case Action::until_repeat:
      if (waiting.size() < kMostWaiting) waiting.push_back(action);
      return true;
    default: return false;
  }
}

void hold_rule(const life_rule& rule) { held_rule = rule; }

void run_waiting_control() {
  set_held_rule();
  while (!waiting.empty()) {
    const Action action = waiting.front();
    waiting.pop_front();
    switch (action) {
      case Action::ask_rule: ask_rule(); break;
      case Action::go_to_generation: go_to_generation(); break;
      case Action::until_repeat: until_repeat(); break;
      default: break;
    }
    set_held_rule();
  }
}

void reset_run_control() {
  waiting.clear();
  held_rule.reset();
}

}  // namespace lifebench
