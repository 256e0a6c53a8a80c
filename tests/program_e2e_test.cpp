// End-to-end runs of the real program: headless, with key scripts, checked
// by exit status and by the picture it leaves. Worlds are checked against a
// Life computation of the test's own, not against the program's output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "capture/png.h"
#include "support/life_world.h"
#include "support/picture_check.h"
#include "support/process.h"

namespace lifebench {
namespace {

constexpr int kScreenWidthForBar = 560;  // the top-level bar's backdrop lies left of this
using testing::life_step;
using testing::live;
using testing::seeded;
using testing::World;
using testing::world_in;

std::string out_path(const std::string& name) { return testing::test_output_dir("e2e") + "/" + name; }

testing::ProcessResult run(const std::vector<std::string>& args) {
  return testing::run_process(LIFEBENCH_BINARY, args);
}

// Runs headless with `keys` and answers the final picture.
Picture run_keys(const std::string& name, const std::string& keys, const std::vector<std::string>& extra = {}) {
  const std::string snap = out_path(name + ".png");
  std::filesystem::remove(snap);
  std::vector<std::string> args = {"--headless", "--snapshot", snap, "--keys", keys};
  args.insert(args.end(), extra.begin(), extra.end());
  auto r = run(args);
  EXPECT_EQ(r.status, 0) << r.err;
  Picture p;
  std::string error;
  EXPECT_TRUE(read_png(snap, &p, error)) << error;
  return p;
}

const std::string kSeedFromMenus =
    "[P] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER] wait:5";

TEST(EndToEnd, HelpAndVersionExitZero) {
  auto help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: lifebench"), std::string::npos);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  auto version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("lifebench ", 0), 0u);
}

TEST(EndToEnd, ABadCommandLineIsOneLineAndStatusTwo) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--bogus"}, {"--headless", "--keys", "[NOT-A-KEY]"}, {"--scale", "many"}, {"--rule", "B9/S23"}}) {
    auto r = run(args);
    EXPECT_EQ(r.status, 2) << args.back();
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(args.back()), std::string::npos) << r.err;
  }
}

TEST(EndToEnd, StartsInTheMenusOverTheEmptyWorld) {
  Picture p = run_keys("startup", "");
  EXPECT_EQ(live(world_in(p)), 0);
  // The rim is drawn; the top-level bar covers the hint at the top left.
  EXPECT_EQ(p.at(14, 33), 1);
  EXPECT_EQ(p.at(696, 335), 1);
  Picture reference;
  std::string error;
  ASSERT_TRUE(read_png(std::string(LIFEBENCH_TEST_DATA) + "/expected/e2e_startup.png", &reference, error)) << error;
  EXPECT_TRUE(testing::pictures_equal(reference, p));
}

TEST(EndToEnd, TheHintShowsOnceTheMenusClose) {
  Picture closed = run_keys("hint", "[ESCAPE] wait:3 [P] wait:1");
  Picture reference;
  std::string error;
  ASSERT_TRUE(read_png(std::string(LIFEBENCH_TEST_DATA) + "/expected/e2e_hint.png", &reference, error)) << error;
  EXPECT_TRUE(testing::pictures_equal(reference, closed));
}

TEST(EndToEnd, SeedFromTheMenusDrawsTheWorldSeededFromTheClock) {
  Picture p = run_keys("seeded", kSeedFromMenus, {"--clock", "1000"});
  World expected = seeded(1000);
  EXPECT_EQ(world_in(p), expected);
  EXPECT_GT(live(expected), 3000);
}

TEST(EndToEnd, EachStepChosenFromTheMenusAdvancesOneGeneration) {
  World expected = seeded(1000);
  std::string keys = kSeedFromMenus;
  for (int n = 1; n <= 3; ++n) {
    keys += " [/] [S] wait:4";
    expected = life_step(expected);
    Picture p = run_keys("step" + std::to_string(n), keys, {"--clock", "1000"});
    EXPECT_EQ(world_in(p), expected) << "after " << n << " steps";
  }
}

// --rule: the world runs that rule from the start, Seed keeps it, and the
// steps follow it.
TEST(EndToEnd, StepsFollowTheRuleGivenOnTheCommandLine) {
  struct Case {
    const char* rule;
    const char* births;
    const char* survivals;
  } cases[] = {{"B36/S23", "36", "23"}, {"34678/3678", "3678", "34678"}, {"B0/S8", "0", "8"}};
  for (const Case& c : cases) {
    World expected = seeded(1000);
    std::string keys = kSeedFromMenus;
    for (int n = 1; n <= 3; ++n) {
      keys += " [/] [S] wait:4";
      expected = testing::rule_step(expected, c.births, c.survivals);
    }
    Picture p = run_keys("rule-steps", keys, {"--clock", "1000", "--rule", c.rule});
    EXPECT_EQ(world_in(p), expected) << c.rule;
  }
}

TEST(EndToEnd, SeedWhileRunningIsDrawnInFullBeforeTheNextGeneration) {
  // The snap comes at the second keyboard poll after Enter: after the main
  // loop has drawn the edits, before the first idle step.
  const std::string first = out_path("seed-running-first.png");
  std::filesystem::remove(first);
  run_keys("seed-running",
           "[ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER] wait:1 snap:" +
               first,
           {"--clock", "4242"});
  Picture p;
  std::string error;
  ASSERT_TRUE(read_png(first, &p, error)) << error;
  EXPECT_EQ(world_in(p), seeded(4242));
}

TEST(EndToEnd, KeysWithoutACommandAreReadAndChangeNothing) {
  Picture plain = run_keys("paused-plain", kSeedFromMenus + " wait:3", {"--clock", "5"});
  Picture typed = run_keys("paused-typed", kSeedFromMenus + " [x] [F5] [CTRL-B] wait:3", {"--clock", "5"});
  EXPECT_EQ(world_in(typed), world_in(plain));
  EXPECT_EQ(world_in(typed), seeded(5));
}

TEST(EndToEnd, HelpAndMenuKeysBothReopenTheMenus) {
  Picture startup;
  std::string error;
  ASSERT_TRUE(read_png(std::string(LIFEBENCH_TEST_DATA) + "/expected/e2e_startup.png", &startup, error)) << error;
  for (const std::string key : {"[?]", "[/]"}) {
    Picture p = run_keys("reopen", "[ESCAPE] wait:3 " + key + " wait:2");
    // The bar at the top is back, as at start-up.
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < kScreenWidthForBar; ++x) ASSERT_EQ(p.at(x, y), startup.at(x, y)) << key << " at " << x << "," << y;
  }
}

TEST(EndToEnd, RunningWorldAdvancesAndPauseStopsIt) {
  // Seed while paused, run, pause: some generations have passed, and the
  // world shown is one of the successors of the seed.
  std::string keys = kSeedFromMenus + " [/] [R] wait:10 [/] [P] wait:5";
  World w = world_in(run_keys("run-pause", keys, {"--clock", "77"}));
  World g = seeded(77);
  int generations = 0;
  while (g != w && generations < 100) g = life_step(g), ++generations;
  EXPECT_EQ(g, w);
  EXPECT_GE(generations, 5);
}

TEST(EndToEnd, ShiftArrowsMoveTheCursorWhileTheWorldRuns) {
  // Paused, empty world: move the cursor with the hotkeys, then toggle the
  // cell under it from the Cell menu.
  std::string keys =
      "[P] [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-DOWN] "
      "[SHIFT-ARROW-LEFT] [SHIFT-ARROW-LEFT] [SHIFT-ARROW-LEFT] [SHIFT-ARROW-LEFT] [SHIFT-ARROW-UP] "
      "[SHIFT-ARROW-UP] wait:3 [/] [C] [C] wait:3";
  World w = world_in(run_keys("cursor", keys));
  World expected{};
  expected[59][135] = true;  // three right, one down, four left, two up: wrapped to (135, 59)
  EXPECT_EQ(w, expected);
}

// The keys come while the idle steps run (the waits let the main loop leave
// the menus first): the cursor moves, no menu opens, the world runs on.
TEST(EndToEnd, HotkeysWhileTheWorldRunsMoveTheCursorWithoutOpeningAMenu) {
  const std::string mid = out_path("hotkeys-running-mid.png");
  std::filesystem::remove(mid);
  World w = world_in(run_keys("hotkeys-running",
                              "[P] wait:2 [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-DOWN] wait:3 snap:" + mid +
                                  " [/] [C] [C] wait:3"));
  World expected{};
  expected[1][1] = true;
  EXPECT_EQ(w, expected);
  Picture during, hint;
  std::string error;
  ASSERT_TRUE(read_png(mid, &during, error)) << error;
  ASSERT_TRUE(read_png(std::string(LIFEBENCH_TEST_DATA) + "/expected/e2e_hint.png", &hint, error)) << error;
  for (int y = 0; y < 30; ++y)  // the hint, not the menu bar, stands at the top
    for (int x = 0; x < kScreenWidthForBar; ++x) ASSERT_EQ(during.at(x, y), hint.at(x, y)) << x << "," << y;

  const std::string running = out_path("hotkeys-running-world.png");
  std::filesystem::remove(running);
  run_keys("hotkeys-running-seeded",
           kSeedFromMenus + " [/] [R] wait:2 [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-LEFT] wait:6 snap:" + running,
           {"--clock", "9"});
  ASSERT_TRUE(read_png(running, &during, error)) << error;
  World g = seeded(9);
  int generations = 0;
  while (g != world_in(during) && generations < 100) g = life_step(g), ++generations;
  EXPECT_EQ(g, world_in(during));
  EXPECT_GE(generations, 6);
}

TEST(EndToEnd, AltQEndsTheProgramFromAnywhere) {
  for (const std::string& where : {std::string("[ALT-Q]"), std::string("[ARROW-RIGHT] [ENTER] [ALT-Q]"),
                                    std::string("[ESCAPE] wait:3 [ALT-Q]")}) {
    const std::string after = out_path("after-quit.png");
    std::filesystem::remove(after);
    auto r = run({"--headless", "--keys", where + " wait:2 snap:" + after});
    EXPECT_EQ(r.status, 0) << where << ": " << r.err;
    EXPECT_FALSE(std::filesystem::exists(after)) << where << ": the script went on after Alt-Q";
  }
}

TEST(EndToEnd, QuitYesEndsAndQuitNoChangesNothing) {
  const std::string after = out_path("after-yes.png");
  std::filesystem::remove(after);
  auto yes = run({"--headless", "--keys", "[Q] [Y] wait:2 snap:" + after});
  EXPECT_EQ(yes.status, 0);
  EXPECT_FALSE(std::filesystem::exists(after));
  Picture no = run_keys("quit-no", "[P] [Q] [N] wait:3");
  Picture paused = run_keys("paused", "[P] wait:3");
  EXPECT_TRUE(testing::pictures_equal(paused, no));
}

TEST(EndToEnd, BlockFillDrawsTheCellsAndTheOutline) {
  // Anchor at (0, 0), stretch to (3, 2), fill: a 4 x 3 block of live cells.
  std::string keys =
      "[P] [B] [B] [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-DOWN] "
      "[SHIFT-ARROW-DOWN] wait:3 [/] [B] [F] wait:3";
  Picture p = run_keys("block-fill", keys);
  World expected{};
  for (int r = 0; r <= 2; ++r)
    for (int c = 0; c <= 3; ++c) expected[r][c] = true;
  EXPECT_EQ(world_in(p), expected);
  // The outline lies on the gap lines from (15, 34) to (5 * 3 + 20, 5 * 2 + 39).
  for (int x = 15; x <= 35; ++x) EXPECT_EQ(p.at(x, 34), 1) << x;
  for (int y = 34; y <= 49; ++y) EXPECT_EQ(p.at(35, y), 1) << y;
}

TEST(EndToEnd, WithoutADisplayTheWindowFailsWithStatusOne) {
  // No X display: the window host cannot open, and the program says so.
  const char* display = std::getenv("DISPLAY");
  std::string saved = display ? display : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  auto r = run({"--keys", "[ALT-Q]"});
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("fail -"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace lifebench
