// Run control through the real program: --generations, --until-repeat and
// --population on the command line, and (where the key script takes do:
// tokens) the workbench's actions from a script. Worlds and repetitions are
// checked against the tests' own reckoning, never the program's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "capture/png.h"
#include "support/file_bytes.h"
#include "support/life_world.h"
#include "support/picture_check.h"
#include "support/process.h"
#include "support/repeat_oracle.h"

namespace lifebench {
namespace {

using testing::World;

const std::string kImages = LIFEBENCH_IMAGES;

std::string out_path(const std::string& name) { return testing::test_output_dir("run-control") + "/" + name; }

testing::ProcessResult run(const std::vector<std::string>& args, const std::string& input = "") {
  return testing::run_process(LIFEBENCH_BINARY, args, input);
}

// Runs headless with `args` and answers the world its snapshot shows.
World world_after(const std::string& name, std::vector<std::string> args, testing::ProcessResult* result = nullptr) {
  const std::string snap = out_path(name + ".png");
  std::filesystem::remove(snap);
  args.insert(args.begin(), {"--headless", "--snapshot", snap});
  const testing::ProcessResult r = run(args);
  EXPECT_EQ(r.status, 0) << r.err;
  if (result) *result = r;
  Picture p;
  std::string error;
  EXPECT_TRUE(read_png(snap, &p, error)) << error;
  return testing::world_in(p);
}

World full_world() {
  World w{};
  for (auto& row : w) row.fill(true);
  return w;
}

std::string report_of(const testing::Repetition& r, std::uint64_t from) {
  std::string kind = r.period == 1 && r.dx == 0 && r.dy == 0 ? "still" : "oscillator";
  if (r.dx != 0 || r.dy != 0) kind = "";
  return "repeats from generation " + std::to_string(from + r.start) + ": period " + std::to_string(r.period) +
         ", shift " + std::to_string(r.dx) + "," + std::to_string(r.dy) + " (" + kind;
}

TEST(RunControlEndToEnd, UntilRepeatTellsOnStandardOutputAndEndsTheRun) {
  const testing::ProcessResult still = run({"--headless", "--until-repeat"});
  EXPECT_EQ(still.status, 0) << still.err;
  EXPECT_EQ(still.out, "repeats from generation 0: period 1, shift 0,0 (still)\n");
  // Under B0/S the empty world and the full one take turns.
  const testing::ProcessResult turns = run({"--headless", "--rule", "B0/S", "--generations", "3", "--until-repeat=50"});
  EXPECT_EQ(turns.status, 0) << turns.err;
  EXPECT_EQ(turns.out, "repeats from generation 3: period 2, shift 0,0 (oscillator)\n");
  const testing::ProcessResult beyond = run({"--headless", "--rule", "B0/S", "--until-repeat", "1"});
  EXPECT_EQ(beyond.status, 0) << beyond.err;
  EXPECT_EQ(beyond.out, "no repetition within 1 generation of generation 0\n");
}

TEST(RunControlEndToEnd, GenerationsRunBeforeTheScriptAndAreDrawn) {
  // B0/S: the full world at odd generations, the empty one at even.
  EXPECT_EQ(world_after("b0-3", {"--rule", "B0/S", "--generations", "3"}), full_world());
  EXPECT_EQ(world_after("b0-4", {"--rule", "B0/S", "--generations", "4"}), World{});
  // The script comes after them: a snap: at its start shows generation 5.
  const std::string first = out_path("b0-5-first.png");
  std::filesystem::remove(first);
  world_after("b0-5", {"--rule", "B0/S", "--generations", "5", "--keys", "snap:" + first});
  Picture p;
  std::string error;
  ASSERT_TRUE(read_png(first, &p, error)) << error;
  EXPECT_EQ(testing::world_in(p), full_world());
  // After --until-repeat the world stands where it first came round: 3 + 2.
  EXPECT_EQ(world_after("b0-until", {"--rule", "B0/S", "--generations", "3", "--until-repeat"}), full_world());
}

TEST(RunControlEndToEnd, PopulationIsWrittenForEveryGeneration) {
  const testing::ProcessResult r = run({"--headless", "--rule", "B0/S", "--generations", "4", "--population", "-"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "generation,population\n0,0\n1,8160\n2,0\n3,8160\n4,0\n");
  const std::string file = out_path("population.csv");
  std::filesystem::remove(file);
  const testing::ProcessResult f = run({"--headless", "--rule", "B0/S", "--generations=2", "--population=" + file});
  EXPECT_EQ(f.status, 0) << f.err;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "generation,population\n0,0\n1,8160\n2,0\n");
}

TEST(RunControlEndToEnd, APopulationFileThatCannotBeWrittenIsABadCommandLine) {
  const testing::ProcessResult r = run({"--headless", "--population", "/nonexistent/dir/pop.csv"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--population: cannot write '/nonexistent/dir/pop.csv'"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST(RunControlEndToEnd, OutputsThatFailAreToldEndWithStatusOneAndLeaveNoHalfFile) {
  // The file size limit stands in for a full disk: writes past it fail,
  // here in mid-run, after the first few thousand lines.
  const std::string file = out_path("population-cut.csv");
  {
    std::ofstream old(file, std::ios::binary);
    old << "the old populations\n";
  }
  struct Case {
    std::string what, shell;  // how the program is started, "$0" "$@" its command line
    std::vector<std::string> args;
    std::string err;
  };
  const std::string limited = "ulimit -f 16; exec \"$0\" \"$@\"", full_stdout = "exec \"$0\" \"$@\" > /dev/full";
  for (const Case& c : std::vector<Case>{
           {"a full disk in mid-run", limited, {"--rule", "B0/S", "--generations", "5000", "--population", file},
            "lifebench: cannot write '" + file + "': File too large\n"},
           {"standard output full", full_stdout, {"--generations", "3", "--population", "-"},
            "lifebench: cannot write the population to standard output: No space left on device\n"},
           {"the report on a full standard output", full_stdout, {"--until-repeat", "50"},
            "lifebench: cannot write the report to standard output: No space left on device\n"}}) {
    std::vector<std::string> args = {"-c", c.shell, LIFEBENCH_BINARY, "--headless"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const testing::ProcessResult r = testing::run_process("/bin/sh", args);
    EXPECT_EQ(r.status, 1) << c.what << ": " << r.err;
    EXPECT_EQ(r.err, c.err) << c.what;
  }
  std::ifstream in(file);
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), "the old populations\n");
  EXPECT_FALSE(testing::temporary_left(file));
  // A device is no file to replace: refused before the run, as a name that
  // cannot be written is.
  const testing::ProcessResult dev = run({"--headless", "--population", "/dev/full"});
  EXPECT_EQ(dev.status, 2);
  EXPECT_EQ(dev.err, "lifebench: --population: cannot write '/dev/full': a device, not a regular file\n");
}

TEST(RunControlEndToEnd, TheProgramInItsBuildFolderReadsTheSourcesSamplesByName) {
  // Run from a folder with no images/ of its own, the program is not
  // installed: a sample's bare name is read from the source it was built
  // from.
  const std::string elsewhere = out_path("no-samples-here");
  std::filesystem::create_directories(elsewhere);
  const testing::ProcessResult r =
      testing::run_process(LIFEBENCH_BINARY, {"--headless", "--until-repeat", "100", "blinker"}, "", elsewhere);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "repeats from generation 0: period 2, shift 0,0 (oscillator)\n") << r.err;
  const testing::ProcessResult missing =
      testing::run_process(LIFEBENCH_BINARY, {"--headless", "no-such-sample"}, "", elsewhere);
  EXPECT_EQ(missing.status, 2) << missing.err;
}

TEST(RunControlEndToEnd, HelpListsTheRunControlOptions) {
  const testing::ProcessResult help = run({"--help"});
  for (const char* option : {"--generations N", "--until-repeat [LIMIT]", "--population FILE"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

// The samples, named on the command line: once start-up stamps the pattern
// into the world, --until-repeat must agree with the reckoning of the world
// the program starts from. Where start-up only hangs the pattern's outline
// at the cursor, there is nothing to search and the test is skipped.
TEST(RunControlEndToEnd, UntilRepeatAgreesWithTheReckoningOnTheSamples) {
  for (const std::string name : {"blinker", "glider", "lwss", "gosper"}) {
    const World start = world_after("start-" + name, {kImages + "/" + name});
    if (testing::live(start) == 0) GTEST_SKIP() << "start-up does not stamp PATTERN into the world";
    const std::optional<testing::Repetition> want = testing::reckon_repetition(start, 100000);
    ASSERT_TRUE(want.has_value()) << name;
    const testing::ProcessResult r = run({"--headless", "--until-repeat", kImages + "/" + name});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind(report_of(*want, 0), 0), 0u) << name << ": " << r.out;
  }
}

// Whether the key script takes do: tokens (the workbench's actions).
bool script_takes_actions() {
  const testing::ProcessResult r = run({"--headless", "--keys", "do:faster"});
  return r.status == 0;
}

const std::string kSeedFromMenus =
    "[P] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER] wait:5";

TEST(RunControlEndToEnd, TheActionsFromAScriptOnSoups) {
  if (!script_takes_actions()) GTEST_SKIP() << "the key script takes no do: tokens";
  for (unsigned clock = 1; clock <= 20; ++clock) {
    const std::optional<testing::Repetition> want = testing::reckon_repetition(testing::seeded(clock), 100000);
    ASSERT_TRUE(want.has_value());
    const testing::ProcessResult r =
        run({"--headless", "--clock", std::to_string(clock), "--keys", kSeedFromMenus + " do:until-repeat [a]"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(report_of(*want, 0)), std::string::npos) << clock << ": " << r.out;
  }
}

TEST(RunControlEndToEnd, TheRuleAndAGenerationAskedForFromAScript) {
  if (!script_takes_actions()) GTEST_SKIP() << "the key script takes no do: tokens";
  World w = testing::seeded(9);
  const std::string snap = out_path("asked.png");
  std::filesystem::remove(snap);
  const testing::ProcessResult r =
      run({"--headless", "--clock", "9", "--snapshot", snap, "--keys", kSeedFromMenus + " do:ask-rule do:go-to-generation"},
          "B36/S23\n+25\n");
  EXPECT_EQ(r.status, 0) << r.err;
  for (int i = 0; i < 25; ++i) w = testing::rule_step(w, "36", "23");
  Picture p;
  std::string error;
  ASSERT_TRUE(read_png(snap, &p, error)) << error;
  EXPECT_EQ(testing::world_in(p), w);
  EXPECT_NE(r.out.find("using B36/S23"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" at generation 25"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace lifebench
