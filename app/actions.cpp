#include "app/actions.h"

#include <array>
#include <deque>
#include <optional>

#include "app/editing.h"
#include "app/keylist.h"
#include "app/lifebench.h"
#include "app/run_control.h"
#include "app/run_prompts.h"
#include "app/simulation.h"
#include "app/until_repeat.h"
#include "app/viewing.h"
#include "cells/engine/plane.h"
#include "cells/view/display.h"
#include "cells/view/view.h"
#include "menu/keyreader.h"
#include "menu/keytyping.h"
#include "menu/openmenus.h"
#include "platform/action_keys.h"
#include "platform/run_speed.h"

namespace lifebench {
namespace {

struct ActionHandler {
  Action action;
  void (*run)();
};

// clang-format off
constexpr std::array<ActionHandler, kActionCount> kHandlers = {{
  {Action::paste,            paste_clipboard},
  {Action::copy,             copy_block},
  {Action::undo,             undo_edit},
  {Action::redo,             redo_edit},
  {Action::rotate_left,      [] { turn_or_flip(turn_step::left); }},
  {Action::rotate_right,     [] { turn_or_flip(turn_step::right); }},
  {Action::flip_left_right,  [] { turn_or_flip(turn_step::left_right); }},
  {Action::flip_top_bottom,  [] { turn_or_flip(turn_step::top_bottom); }},
  {Action::mark_world,       mark_world},
  {Action::empty_world,      empty_world},
  {Action::faster,           [] { set_run_speed(faster_speed(run_speed())); }},
  {Action::slower,           [] { set_run_speed(slower_speed(run_speed())); }},
  {Action::ask_rule,         ask_rule},
  {Action::go_to_generation, go_to_generation},
  {Action::until_repeat,     until_repeat},
  {Action::zoom_out,         [] { zoom_out(oldX, oldY); }},
  {Action::zoom_in,          [] { zoom_in(oldX, oldY); }},
  {Action::fit,              fit_view_to_cells},
  {Action::place,            place_hand},
  {Action::let_go,           let_go_of_hand},
  {Action::key_list,         show_key_list},
}};
// clang-format on

constexpr bool one_handler_each() {
  std::array<int, kActionCount> handlers{};
  for (const ActionHandler& h : kHandlers) ++handlers[static_cast<std::size_t>(h.action)];
  for (int n : handlers)
    if (n != 1) return false;
  return true;
}
static_assert(one_handler_each(), "every action has one handler");

// A request waiting: an action, a file to open, or the window's close
// (which close the menus as the world's changes do).
struct request {
  std::optional<Action> action;
  std::string path;
  bool close = false;
};

std::deque<request> waiting;
std::size_t questions = 0;  // requests waiting that ask on the text screen
bool serving = false;       // a request is being carried out: no other starts inside it

ActionRuns runs_of(const request& r) { return r.action ? action_row(*r.action).runs : ActionRuns::closing_menus; }

void queue(request r) {
  const bool question = runs_of(r) == ActionRuns::world_in_front;
  if (waiting.size() >= kMostWaiting || (question && questions >= kMostQuestions)) return;
  questions += question;
  waiting.push_back(std::move(r));
}

request take(std::deque<request>::iterator at) {
  request r = std::move(*at);
  waiting.erase(at);
  questions -= runs_of(r) == ActionRuns::world_in_front;
  return r;
}

void carry_out(const request& r) {
  if (r.close) ask_to_quit();
  else if (r.action) carry_out_action(*r.action);
  else open_file(r.path);
}

// Every open menu closed, as <KEY-TOTAL-ESC> closes them (or one
// <KEY-ESC> each when no key delivers that): the keys typed for the menus
// to read next.
void close_menus() {
  if (const std::optional<std::int32_t> total = key_delivering(KEY_TOTAL_ESC)) {
    type_keys({*total});
  } else if (const std::optional<std::int32_t> esc = key_delivering(KEY_ESC)) {
    type_keys(std::vector<std::int32_t>(open_menus(), *esc));
  }
}

}  // namespace

void carry_out_action(Action action) {
  for (const ActionHandler& h : kHandlers)
    if (h.action == action) h.run();
}

void ask_for_action(Action action) {
  if (action_row(action).runs == ActionRuns::at_once) carry_out_action(action);
  else queue(request{action, ""});
}

void ask_to_open(const std::string& path) { queue(request{std::nullopt, path}); }

void window_closed() {
  // A world the user has not worked ends at once; otherwise the question,
  // once however often it comes.
  if (!world_worked()) m_exit(nullptr);
  for (const request& r : waiting)
    if (r.close) return;
  request r;
  r.close = true;
  queue(std::move(r));
}

bool requests_waiting() { return !waiting.empty(); }

void serve_requests() {
  if (serving) return;
  serving = true;
  set_held_rule();
  while (!waiting.empty()) {
    const request r = take(waiting.begin());
    carry_out(r);
    if (runs_of(r) == ActionRuns::world_in_front) {
      set_held_rule();
    } else if (mod != 0 && steps != 0) {
      // As the main loop draws the menus' commands before the next generation.
      display();
      mod = 0;
    }
  }
  serving = false;
}

void serve_requests_in_menus() {
  if (serving || what_is_in_front() != in_front::menus) return;
  serving = true;
  for (auto at = waiting.begin(); at != waiting.end();) {
    const ActionRuns runs = runs_of(*at);
    if (runs == ActionRuns::world_in_front) {
      ++at;
      continue;
    }
    if (runs == ActionRuns::closing_menus) {
      if (at->action == Action::paste) paste_closes_menus();
      close_menus();
      break;
    }
    const std::size_t index = static_cast<std::size_t>(at - waiting.begin());
    carry_out(take(at));
    at = waiting.begin() + static_cast<std::ptrdiff_t>(std::min(index, waiting.size()));
  }
  serving = false;
}

void reset_actions() {
  waiting.clear();
  questions = 0;
  serving = false;
}

}  // namespace lifebench
