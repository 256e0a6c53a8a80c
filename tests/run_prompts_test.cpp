// The rule and generation prompts on the text screen, and the run until the
// world repeats there.
#include "app/run_prompts.h"
#include "app/actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_control.h"
#include "app/simulation.h"
#include "app/until_repeat.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/engine/rule.h"
#include "capture/png.h"
#include "platform/keyboard.h"
#include "platform/program_link.h"
#include "platform/run_speed.h"
#include "platform/wrapped_lines.h"
#include "support/busy_key_host.h"
#include "support/life_world.h"
#include "support/picture_check.h"
#include "support/platform_fixture.h"
#include "support/text_host.h"
#include "support/world_planes.h"

namespace lifebench {
namespace {

using testing::World;

using testing::after;

// Starts with `typed` to be read on the text screen, `keys` in the script,
// and `w` shown on the screen.
testing::TextScreenHost& start_with(const std::string& typed, const World& w, const std::string& keys = "") {
  // The host handed back is the one the prompts talk to: a test reads `written` for what they
  // printed and may refill `typed` before it opens another prompt.
  testing::TextScreenHost& h = testing::start_text_platform(typed, testing::script_of(keys));
  testing::show_world(w);
  return h;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(GenerationGoal, ReadsNAndPlusN) {
  // `now` is the generation the world is at when the line is typed; a `goal` of nullopt means the
  // line is refused.
  struct Goal {
    std::string typed;
    std::uint64_t now;
    std::optional<std::uint64_t> goal;
    std::string why;  // a part of it
  };
  // A bare number is absolute and +N counts from `now`, so "+500" at 10 gives 510. The goal may
  // equal `now` ("10" and "+0" at 10), but not lie before it. The limit applies to the goal and
  // not to the number typed: +1000000000000000 is refused from generation 1, where the sum is one
  // past the limit. The 23-digit number does not fit 64 bits and is told as no generation, not as
  // too far.
  for (const Goal& g : std::vector<Goal>{
           {"500", 0, 500, ""},
           {"  500 \r\n", 10, 500, ""},
           {"+500", 10, 510, ""},
           {"+0", 10, 10, ""},
           {"10", 10, 10, ""},
           {"1000000000000000", 0, kMostGenerations, ""},
           {"9", 10, std::nullopt, "Generation 9 has passed: the world is at generation 10."},
           {"", 0, std::nullopt, "is no generation"},
           {"+", 0, std::nullopt, "is no generation"},
           {"-5", 0, std::nullopt, "'-5' is no generation"},
           {"12a", 0, std::nullopt, "is no generation"},
           {"1 000", 0, std::nullopt, "is no generation"},
           {"++3", 0, std::nullopt, "is no generation"},
           {"1000000000000001", 0, std::nullopt, "farther than"},
           {"+1000000000000000", 1, std::nullopt, "farther than"},
           {"99999999999999999999999", 0, std::nullopt, "is no generation"},
       }) {
    std::string why;
    EXPECT_EQ(generation_goal(g.typed, g.now, why), g.goal) << g.typed;
    // An empty part is found in any text, so for the accepted lines only the goal is checked.
    EXPECT_TRUE(has(why, g.why)) << g.typed << ": " << why;
  }
}

TEST(RulePrompt, SetsTheRuleTypedInEitherNotation) {
  for (const auto& [typed, name] : std::vector<std::pair<std::string, std::string>>{
           {"b36/s23\n", "B36/S23"}, {" 23/36\r\n", "B36/S23"}, {"B2/S\n", "B2/S"}}) {
    // Each round expects the prompt to name B3/S23 although the round before set another rule, so
    // starting afresh has to bring Life back.
    testing::TextScreenHost& h = start_with(typed, World{});
    // Taken before the prompt opens, to show that the text screen gives the same picture back when
    // it closes.
    const Picture before = screen_picture();
    ask_rule();
    EXPECT_EQ(rule_name(world_rule()), name);
    EXPECT_TRUE(has(h.written, "The world's rule is B3/S23.\nEnter a rule, as B36/S23 or 23/36: ")) << h.written;
    EXPECT_TRUE(has(h.written, "using " + name)) << h.written;
    EXPECT_TRUE(testing::pictures_equal(before, screen_picture()));
  }
  set_world_rule(kLifeRule);
}

TEST(RulePrompt, ABadRuleIsToldWithItsReasonAndChangesNothing) {
  for (const std::string bad : {"B9/S23", "Life", "B3/S23/", "B33/S23"}) {
    // The one key in the script answers "Press a key."; once it is taken no key is left waiting,
    // which the last check of the round looks for.
    testing::TextScreenHost& h = start_with(bad + "\n", World{}, "[a]");
    // Bit n stands for n neighbours, births first, so this is B3/S2. It differs from Life on
    // purpose: a refusal that fell back to the default rule would show.
    set_world_rule(life_rule{1u << 3, 1u << 2});
    ask_rule();
    EXPECT_EQ(rule_name(world_rule()), "B3/S2") << bad;
    std::string why;
    // The reason is fetched from the parser itself, so the test ties the prompt to the parser's
    // wording without repeating it.
    ASSERT_FALSE(parse_rule(bad, why).has_value());
    EXPECT_TRUE(has(h.written, "Rule refused: '" + bad + "': " + why + "\n Press a key.")) << h.written;
    EXPECT_FALSE(kbd_waiting()) << "the key was waited for";
  }
  // The rule is shared by the whole process, so Life is put back for the tests that follow.
  set_world_rule(kLifeRule);
}

TEST(RulePrompt, AnEmptyLineGoesBackAtOnce) {
  // No key in the script: waiting for one would end the test's run.
  testing::TextScreenHost& h = start_with("   \n", World{});
  ask_rule();
  EXPECT_EQ(world_rule(), kLifeRule);
  EXPECT_TRUE(has(h.written, "No rule given: nothing done.")) << h.written;
}

TEST(RuleTyped, AHostsRuleIsSetOrRefusedAsThePromptRefusesIt) {
  testing::start_platform();
  // An empty answer means the rule was accepted, any text is the refusal. This has to run before
  // set_rule_target below, which gives requests somewhere to go.
  EXPECT_NE(request_rule("B36/S23"), "") << "no program installed: refused";
  EXPECT_EQ(world_rule(), kLifeRule);
  set_rule_target(rule_typed);
  EXPECT_EQ(request_rule(" b36/s23 "), "");
  EXPECT_EQ(rule_name(world_rule()), "B36/S23");
  // Without letters the survivals come first: 2/3 is S2 and B3, hence B3/S2.
  EXPECT_EQ(request_rule("2/3"), "");
  EXPECT_EQ(rule_name(world_rule()), "B3/S2");
  for (const std::string bad : {"B9/S23", "Life", "B33/S23"}) {
    std::string why;
    ASSERT_FALSE(parse_rule(bad, why).has_value());
    EXPECT_EQ(request_rule(bad), "Rule refused: '" + bad + "': " + why);
    EXPECT_EQ(rule_name(world_rule()), "B3/S2") << bad;
  }
  EXPECT_EQ(request_rule("  "), "No rule given.");
  EXPECT_EQ(rule_name(world_rule()), "B3/S2");
  // While the world is computed without drawing (a search for its
  // repetition, say), a good rule waits until the world is in front again;
  // the last one given is set.
  {
    // The guard lasts to the end of this block, so serve_requests below runs with the world in
    // front again.
    FastRun run;
    EXPECT_EQ(request_rule("B36/S23"), "");
    EXPECT_EQ(request_rule("B2/S"), "");
    // A bad rule is refused at once even during the run, and it does not displace B2/S, which is
    // still waiting.
    EXPECT_NE(request_rule("B9"), "");
    EXPECT_EQ(rule_name(world_rule()), "B3/S2");
  }
  serve_requests();
  EXPECT_EQ(rule_name(world_rule()), "B2/S");
  set_world_rule(kLifeRule);
}

TEST(GenerationPrompt, RunsToTheGenerationAndDrawsTheWorldThere) {
  const World glider = testing::world_of(testing::kGlider, 10, 10);
  testing::TextScreenHost& h = start_with("+100\n", glider);
  go_to_generation();
  EXPECT_EQ(generations, 100u);
  EXPECT_EQ(testing::world_now(), after(glider, 100));
  // The plane and the picture are checked apart: the run could reach the right world and still
  // leave the old one on the screen.
  EXPECT_EQ(testing::world_in(screen_picture()), after(glider, 100));
  EXPECT_TRUE(has(h.written, "The world is at generation 0.\nGo to generation N, or N more with +N: ")) << h.written;
  EXPECT_TRUE(has(h.written, " running to generation 100\n at generation 100\n")) << h.written;
  // Then to an absolute generation, from where it is.
  h.typed = "130\n";
  // 130 has no plus sign, so from generation 100 this computes 30 more, not 130.
  go_to_generation();
  EXPECT_EQ(generations, 130u);
  EXPECT_EQ(testing::world_now(), after(glider, 130));
}

TEST(GenerationPrompt, APassedGenerationIsRefusedAfterAKey) {
  // The single key is meant for the second prompt. Were the first, successful one to wait for a
  // key as well, none would be left for the refusal.
  testing::TextScreenHost& h = start_with("+20\n", World{}, "[a]");
  go_to_generation();
  h.typed = "7\n";
  go_to_generation();
  EXPECT_EQ(generations, 20u);
  EXPECT_TRUE(has(h.written, "Generation 7 has passed: the world is at generation 20.\n Press a key.")) << h.written;
  EXPECT_FALSE(kbd_waiting());
}

TEST(GenerationPrompt, LongRunsTellTheirProgress) {
  testing::TextScreenHost& h = start_with("+600000\n", World{});
  go_to_generation();
  EXPECT_EQ(generations, 600000u);
  // Progress comes every 262144 generations: twice before 600000, as the third would fall at
  // 786432. Each report starts with \r to overwrite the last. The run to generation 100 above
  // prints neither these nor the hint about keys.
  EXPECT_TRUE(has(h.written, "running to generation 600000; any key stops\n\r generation 262144 of 600000"
                             "\r generation 524288 of 600000\n at generation 600000\n"))
      << h.written;
}

TEST(GenerationPrompt, AKeyStopsTheRun) {
  testing::BusyKeyHost& h = testing::start_busy_key_platform("+1000000\n", 2);
  go_to_generation();
  // The keyboard is looked at once every kGenerationsPerPoll generations, so a run stops on a
  // multiple of it: 2 * 4096 = 8192.
  EXPECT_EQ(generations, 2 * kGenerationsPerPoll);
  EXPECT_TRUE(has(h.written, " stopped at generation 8192\n")) << h.written;
}

TEST(UntilRepeat, TellsThePeriodAndLeavesTheWorldWhereItComesRound) {
  const World glider = testing::world_of(testing::kGlider, 10, 10);
  testing::TextScreenHost& h = start_with("", glider, "[a]");
  until_repeat();
  EXPECT_TRUE(has(h.written, "Running until the world repeats, at most 100000 generations from generation 0; any "
                             "key stops\n repeats from generation 0: period 4, shift 1,1 (c/4 diagonal)\n Press a key.\n"))
      << h.written;
  // The world is left at the first return, start 0 plus period 4, and not at the start of the
  // cycle; the glider has then moved by 1,1, from 10,10 to 11,11.
  EXPECT_EQ(generations, 4u);
  EXPECT_EQ(testing::world_now(), testing::world_of(testing::kGlider, 11, 11));
  EXPECT_EQ(testing::world_in(screen_picture()), testing::world_of(testing::kGlider, 11, 11));
  EXPECT_FALSE(kbd_waiting());
}

TEST(UntilRepeat, CountsFromTheGenerationTheWorldIsAt) {
  // A lone cell dies at once, so the empty world of generation 1001 is the first to repeat. The
  // run ends one period later, at 1002.
  testing::TextScreenHost& h = start_with("", testing::world_of({"*"}, 4, 4), "[a]");
  generations = 1000;
  until_repeat();
  EXPECT_TRUE(has(h.written, "repeats from generation 1001: period 1, shift 0,0 (still)")) << h.written;
  EXPECT_EQ(generations, 1002u);
}

TEST(UntilRepeat, AKeyStopsTheSearchAndTheWorldStays) {
  const World soup = testing::seeded(2);  // comes round after generation 4554
  // The key comes at the first poll, after 4096 generations, which is before this soup comes
  // round; a later poll would find the repetition instead.
  testing::BusyKeyHost& h = testing::start_busy_key_platform("", 1, testing::script_of("[a]"));
  testing::show_world(soup);
  until_repeat();
  EXPECT_TRUE(has(h.written, " stopped: no repetition found in 4096 generations searched\n")) << h.written;
  // The 4096 generations searched do not count: after a stopped search both the counter and the
  // world are as they were before it.
  EXPECT_EQ(generations, 0u);
  EXPECT_EQ(testing::world_now(), soup);
}

TEST(UntilRepeat, ReportsEachEnd) {
  repetition_search s;
  s.how = repetition_search::end::beyond_limit;
  EXPECT_EQ(repetition_report(s, 57, 100000), "no repetition within 100000 generations of generation 57");
  EXPECT_EQ(repetition_report(s, 0, 1), "no repetition within 1 generation of generation 0");
  s.how = repetition_search::end::stopped;
  s.computed = 1;
  EXPECT_EQ(repetition_report(s, 0, 10), "stopped: no repetition found in 1 generation searched");
  s.how = repetition_search::end::found;
  // The fields are start, period and shift. The start is relative to where the search began, so 3
  // from generation 10 is reported as 13.
  s.found = repetition{3, 2, {0, 0}};
  EXPECT_EQ(repetition_report(s, 10, 10), "repeats from generation 13: period 2, shift 0,0 (oscillator)");
  // Two cells in 4 generations reduce to c/2, and a shift along one axis only is called
  // orthogonal; the sign stays in the shift but not in the speed.
  s.found = repetition{0, 4, {-2, 0}};
  EXPECT_EQ(repetition_report(s, 0, 10), "repeats from generation 0: period 4, shift -2,0 (c/2 orthogonal)");
}

}  // namespace
}  // namespace lifebench

namespace lifebench {
namespace {

TEST(UntilRepeatReport, IsBrokenBetweenWordsShortOfTheLine) {
  // `width` includes the indent and may be filled exactly: " aa bb" takes all 6 columns. In the
  // second case " speed 1003 /" would need 13 of 12, so the slash moves down. An empty text still
  // gives one line holding the indent.
  struct Case {
    std::string text;
    int width;
    std::string lines;
  } cases[] = {
      {"repeats from generation 3: period 2", 79, " repeats from generation 3: period 2\n"},
      // A number that would straddle the line's end goes whole to the next.
      {"speed 1003 / 66", 12, " speed 1003\n / 66\n"},
      {"aa bb cc", 6, " aa bb\n cc\n"},
      // A word longer than a line is broken where it must be.
      {"abcdefghij x", 6, " abcde\n fghij\n x\n"},
      {"", 10, " \n"},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapped_lines(c.text, static_cast<std::size_t>(c.width), " "), c.lines) << c.text;
}

}  // namespace
}  // namespace lifebench
