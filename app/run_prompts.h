// The rule and a generation to go to, asked for on the text screen as the
// stamp prompt asks for a name: inside a text-mode excursion, the line read
// whole, the answer or the refusal told there. A refusal waits for a key
// before the picture comes back, and nothing changes; an empty line goes
// back at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lifebench {

// The farthest a run may go: a thousand million million generations.
constexpr std::uint64_t kMostGenerations = 1'000'000'000'000'000;

// The typed line without the blanks, tabs, CRs and LFs around it.
std::string_view trimmed(std::string_view typed);

// The generation that `typed` (trimmed) asks for while the world stands at
// `now`: "N" generation N, "+N" N generations more, N a whole decimal
// number. Refused, with a sentence in `why`, when it is no such number,
// lies beyond kMostGenerations, or has passed.
std::optional<std::uint64_t> generation_goal(std::string_view typed, std::uint64_t now, std::string& why);

// The rule prompt: tells the world's rule, asks "Enter a rule, as B36/S23
// or 23/36: " and sets the rule read (B/S or S/B notation, cells/engine/rule.h)
// from the next generation on. A bad rule is told with the reason --rule
// gives.
void ask_rule();

// The sentence a rule typed as `typed` is refused with, `why` being the
// reason parse_rule (and so --rule) gives: "Rule refused: 'B9': ...".
std::string rule_refusal(std::string_view typed, const std::string& why);

// A rule typed outside the text screen (platform/program_link.h,
// request_rule): set as the prompt sets it, or, while the world is computed
// without drawing, once that run is over (app/run_control.h, hold_rule);
// "" when taken, else the refusal ("No rule given." for an empty one).
std::string rule_typed(std::string_view typed);

// The generation prompt: tells where the world is and asks "Go to
// generation N, or N more with +N: "; then runs the world there without
// drawing (app/fast_run.h), a line of progress every kProgressEvery
// generations, and any key stops it. The world is drawn where it ended once
// the picture is back.
void go_to_generation();

// How often long runs tell their progress, in generations.
constexpr std::uint64_t kProgressEvery = std::uint64_t{1} << 18;

}  // namespace lifebench
