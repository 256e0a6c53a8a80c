/*
 * Keeps at most one waiting rule; setting it empties the holder, so a second call changes nothing.
 */
#include "app/run_control.h"

#include <optional>

#include "cells/engine/plane.h"

namespace lifebench {
namespace {

std::optional<life_rule> held_rule;

}  // namespace

void hold_rule(const life_rule& rule) { held_rule = rule; }

void set_held_rule() {
  if (held_rule) set_world_rule(*held_rule);
  held_rule.reset();
}

void reset_run_control() { held_rule.reset(); }

}  // namespace lifebench
