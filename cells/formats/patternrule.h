// The rule a pattern file names, and what "Read stamp from disk" says about
// it to a world that may run another rule (cells/engine/plane.h, world_rule).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cells/engine/rule.h"

namespace lifebench {

// The longest line a text pad shows whole on the 720-pixel screen (8
// pixels a character, the pad's frame and margin): the pads about a
// pattern's rule and world keep within it.
constexpr std::size_t kPadLongest = 86;

// The rule named by a pattern header's rule text (an RLE file's
// "rule = ..."): blanks dropped, a Golly bounded-grid suffix (":" and all
// after it, as in "B3/S23:T72,48") left out, the name "Life" (any case)
// read as B3/S23, and the rest read by parse_rule (cells/engine/rule.h), whose
// reason a refusal gives in `error`.
std::optional<life_rule> pattern_rule(std::string_view written, std::string& error);

// What to say in a text pad about a pattern whose rule text is `written`
// ("" when it names none) to a world running `world`, and the rule the
// pad's answer R switches the world to:
//   nothing  ("", no rule)  no rule named, or the world's own;
//   an offer (rule set)     another rule the world runs:
//                           "rule B36/S23 (world B3/S23): R switches, other keys keep";
//                           at most kRulePadWidth characters: a long rule
//                           leaves out the world's, and then its own end;
//   a note   ("", no rule)  a text that names no rule the world runs:
//                           "rule LifeHistory is not Life-like: the world keeps B3/S23".
// Rules are shown by rule_name (B/S notation, or as given); the note shows
// the text's rule part, its control characters escaped (platform/shown.h),
// cut with "..." where the whole would be longer than kPadLongest.
struct rule_pad {
  std::string text;
  std::optional<life_rule> offered;
};
rule_pad rule_pad_for(std::string_view written, const life_rule& world);

// The characters a pad's line holds (menu/pads.h: the 8 x 8 font at x = 10).
inline constexpr std::size_t kRulePadWidth = 86;

// The key that takes a pad's offer.
inline constexpr char kTakeRuleKey = 'R';

}  // namespace lifebench
