/*
 * Reads typed rules and generation goals, checks them and acts on them. The two prompts save the
 * screen, read a line, and pass it through trimmed and a parser that gives either a value or a
 * reason for refusal. ask_rule sets the world's rule directly, while rule_typed may leave it with
 * hold_rule. go_to_generation turns its goal into a number of generations for an UndrawnRun and
 * draws only after the screen is restored.
 */
#include "app/run_prompts.h"

#include <charconv>

#include "app/fast_run.h"
#include "app/run_control.h"
#include "app/simulation.h"
#include "cells/engine/plane.h"
#include "cells/engine/rule.h"
#include "menu/getkey.h"
#include "platform/excursion.h"
#include "platform/host.h"
#include "platform/run_speed.h"
#include "platform/shown.h"

namespace lifebench {
namespace {

void say(const std::string& text) { host().text_write(text); }

// A refusal: told, and a key waited for so it can be read.
void refuse(const std::string& why) {
  say("\n " + why + "\n Press a key.\n");
  get_key();
}

}  // namespace

std::string_view trimmed(std::string_view typed) {
  constexpr std::string_view blanks = " \t\r\n";
  const auto first = typed.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  // The result points into the caller's text, so it must not outlive it. For "  +5" and a line
  // feed, first is 2 and the last kept place 3, giving the length 2.
  return typed.substr(first, typed.find_last_not_of(blanks) - first + 1);
}

std::optional<std::uint64_t> generation_goal(std::string_view typed, std::uint64_t now, std::string& why) {
  const std::string_view text = trimmed(typed);
  const bool more = text.starts_with('+');
  const std::string_view digits = more ? text.substr(1) : text;
  std::uint64_t n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // from_chars stops at the first character that is no digit, so the end is compared too: "12x" is
  // refused, as are "+", "++5" and a number too large for 64 bits.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    why = "'" + shown(std::string(text)) + "' is no generation: type N for generation N, +N for N more.";
    return std::nullopt;
  }
  // At generation 400, "+600" gives the goal 1000, "300" is refused below as passed, and "400" is
  // accepted with nothing left to run.
  if (n > kMostGenerations || (more && n > kMostGenerations - now)) {
    why = "That is farther than " + std::to_string(kMostGenerations) + " generations.";
    return std::nullopt;
  }
  const std::uint64_t goal = more ? now + n : n;
  if (goal < now) {
    why = "Generation " + std::to_string(goal) + " has passed: the world is at generation " + std::to_string(now) + ".";
    return std::nullopt;
  }
  return goal;
}

void ask_rule() {
  savescr();
  say("\n\n\nThe world's rule is " + rule_name(world_rule()) + ".\nEnter a rule, as B36/S23 or 23/36: ");
  // Copied into a string, as the trimmed view points into the line just read.
  const std::string typed(trimmed(read_whole_line()));
  if (typed.empty()) {
    say("\n No rule given: nothing done.\n\n");
  } else {
    std::string why;
    const std::optional<life_rule> rule = parse_rule(typed, why);
    if (rule) {
      set_world_rule(*rule);
      say("\n using " + rule_name(*rule) + "\n\n");
    } else {
      refuse(rule_refusal(typed, why));
    }
  }
  restorescr();
}

std::string rule_refusal(std::string_view typed, const std::string& why) {
  return "Rule refused: '" + shown(typed) + "': " + why;
}

std::string rule_typed(std::string_view typed) {
  const std::string_view text = trimmed(typed);
  if (text.empty()) return "No rule given.";
  std::string why;
  const std::optional<life_rule> rule = parse_rule(text, why);
  if (!rule) return rule_refusal(text, why);
  // Either way the caller gets "", so a rule taken may not be in force yet.
  if (in_fast_run()) hold_rule(*rule);
  else set_world_rule(*rule);
  return "";
}

void go_to_generation() {
  // Every return below must first call restorescr to match this.
  savescr();
  say("\n\n\nThe world is at generation " + std::to_string(generations) +
      ".\nGo to generation N, or N more with +N: ");
  const std::string typed = read_whole_line();
  if (trimmed(typed).empty()) {
    say("\n No generation given: nothing done.\n\n");
    restorescr();
    return;
  }
  std::string why;
  const std::optional<std::uint64_t> goal = generation_goal(typed, generations, why);
  if (!goal) {
    refuse(why);
    restorescr();
    return;
  }
  // Kept because generations moves on during the run: from 1000, the first progress line, at
  // 262144 done, shows 263144.
  const std::uint64_t from = generations;
  const std::uint64_t n = *goal - from;
  say("\n running to generation " + std::to_string(*goal) + (n >= kProgressEvery ? "; any key stops\n" : "\n"));
  UndrawnRun run;
  bool progress_shown = false;
  run.run(n, [&](std::uint64_t done) {
    if (done % kProgressEvery != 0) return;
    say("\r generation " + std::to_string(from + done) + " of " + std::to_string(*goal));
    progress_shown = true;
  });
  say(std::string(progress_shown ? "\n" : "") + (run.stopped() ? " stopped at generation " : " at generation ") +
      std::to_string(generations) + "\n\n");
  restorescr();
  run.draw();
}

}  // namespace lifebench
