/*
 * Lets a host reach the program through function pointers, one slot for each kind of request or
 * question. The program fills a slot with its setter, and the matching call forwards to it
 * directly, on the caller's stack. An empty slot is a normal state: notifications are then dropped
 * and questions get a fixed answer.
 */
#include "platform/program_link.h"

namespace lifebench {
namespace {

// Each slot holds one pointer, so setting it again replaces the earlier target and null removes
// it.
StatusSource status_source = nullptr;
ClickTarget click_target = nullptr;
ActionTarget action_target = nullptr;
PointerTarget pointer_target = nullptr;
F1Query f1_query = nullptr;
OpenTarget open_target = nullptr;
KeyListSource key_list_source = nullptr;
PatternTextSource pattern_text_source = nullptr;
RuleTarget rule_target = nullptr;

}  // namespace

void set_status_source(StatusSource source) { status_source = source; }

std::optional<WorldStatus> world_status() {
  if (!status_source) return std::nullopt;
  return status_source();
}

void set_click_target(ClickTarget target) { click_target = target; }

void screen_clicked(int x, int y) {
  if (click_target) click_target(x, y);
}

void set_action_target(ActionTarget target) { action_target = target; }

void request_action(Action action) {
  if (action_target) action_target(action);
}

void set_pointer_target(PointerTarget target) { pointer_target = target; }

void screen_pointer(const PointerEvent& event) {
  if (pointer_target) pointer_target(event);
}

void set_f1_query(F1Query query) { f1_query = query; }

bool f1_shows_key_list() { return f1_query && f1_query(); }

void set_open_target(OpenTarget target) { open_target = target; }

void request_open(const std::string& path) {
  if (open_target) open_target(path);
}

void set_key_list_source(KeyListSource source) { key_list_source = source; }

std::string key_list() { return key_list_source ? key_list_source() : std::string(); }

void set_pattern_text_source(PatternTextSource source) { pattern_text_source = source; }

std::optional<std::string> pattern_text() {
  // Nothing means no source is installed, which stays distinct from a source that answers an empty
  // string.
  if (!pattern_text_source) return std::nullopt;
  return pattern_text_source();
}

void set_rule_target(RuleTarget target) { rule_target = target; }

std::string request_rule(std::string_view typed) {
  // An empty answer would tell the caller that the rule was set, so a missing target must answer
  // with a sentence.
  if (!rule_target) return "No rule can be set: the program has not started.";
  return rule_target(typed);
}

void reset_program_link() {
  open_target = nullptr;
  key_list_source = nullptr;
  status_source = nullptr;
  click_target = nullptr;
  action_target = nullptr;
  pointer_target = nullptr;
  f1_query = nullptr;
  pattern_text_source = nullptr;
  rule_target = nullptr;
}

}  // namespace lifebench
