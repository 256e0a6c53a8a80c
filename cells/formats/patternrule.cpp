/*
 * Turns a pattern's written rule into a life_rule and words the pad shown when it differs from the
 * world's. Both public functions cut the text down with rule_part, so a note quotes the same text
 * that was parsed. rule_pad_for asks pattern_rule first and then answers with silence, a note or
 * an offer; the parser's own reason is dropped there.
 */
#include "cells/formats/patternrule.h"

#include <algorithm>
#include <cctype>

#include "platform/shown.h"

namespace lifebench {

namespace {

bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The text before a bounded-grid suffix, blanks dropped.
std::string rule_part(std::string_view written) {
  std::string part;
  for (char c : written.substr(0, written.find(':')))
    if (!is_blank(c)) part += c;
  return part;
}

bool names_life(std::string_view part) {
  constexpr std::string_view kLife = "life";
  return part.size() == kLife.size() && std::equal(part.begin(), part.end(), kLife.begin(), [](char c, char want) {
           return std::tolower(static_cast<unsigned char>(c)) == want;
         });
}

}  // namespace

std::optional<life_rule> pattern_rule(std::string_view written, std::string& error) {
  const std::string part = rule_part(written);
  if (names_life(part)) return kLifeRule;
  return parse_rule(part, error);
}

rule_pad rule_pad_for(std::string_view written, const life_rule& world) {
  if (std::all_of(written.begin(), written.end(), is_blank)) return {};
  std::string why;
  const std::optional<life_rule> rule = pattern_rule(written, why);
  if (!rule) {
    const std::string rest = " is not Life-like: the world keeps " + rule_name(world);
    std::string named = escaped(rule_part(written));
    // In a world shown as B3/S23, rest takes 41 characters and room is 86 - 41 - 5 = 40: a longer
    // name keeps 37 plus "...", filling the 86.
    const std::size_t room = kPadLongest - rest.size() - 5;  // "rule "
    if (named.size() > room) named = named.substr(0, room - 3) + "...";
    return {"rule " + named + rest, {}};
  }
  if (*rule == world) return {};
  // A long rule leaves out the world's, and then loses its own end.
  const std::string tail = std::string(": ") + kTakeRuleKey + " switches, other keys keep";
  std::string text = "rule " + rule_name(*rule) + " (world " + rule_name(world) + ")" + tail;
  if (text.size() > kRulePadWidth) text = "rule " + rule_name(*rule) + tail;
  // The 8 covers "rule " and "..."; beside the 29-character tail, 49 characters of the rule
  // remain.
  if (text.size() > kRulePadWidth) text = "rule " + rule_name(*rule).substr(0, kRulePadWidth - 8 - tail.size()) + "..." + tail;
  return {text, *rule};
}

}  // namespace lifebench
