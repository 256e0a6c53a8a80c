// The generation step under rules other than Life, against the tests' own
// per-cell count (support/life_world.h) and, where it is installed, against
// Golly's bgolly on the same 136 x 60 torus; and patterns that behave as
// their rule says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cells/engine/plane.h"
#include "cells/engine/rule.h"
#include "support/life_world.h"
#include "support/picture_check.h"
#include "support/platform_fixture.h"
#include "support/process.h"
#include "support/reference_rle.h"
#include "support/world_planes.h"

namespace lifebench {
namespace {

using testing::World;

// A rule as the program reads it and as the oracle takes it.
struct RuleCase {
  const char* text;
  const char* births;
  const char* survivals;
};

const RuleCase kRules[] = {
    {"B36/S23", "36", "23"},           // HighLife
    {"B2/S", "2", ""},                 // Seeds
    {"B3678/S34678", "3678", "34678"}, // Day & Night
    {"B1357/S1357", "1357", "1357"},   // Replicator
    {"B368/S245", "368", "245"},       // Morley
    {"B0/S8", "0", "8"},               // a B0 rule: the empty world is born whole
    {"B0123478/S01234678", "0123478", "01234678"},
    {"B3/S012345678", "3", "012345678"},  // Life without Death
    {"B/S", "", ""},                   // everything dies
    {"B012345678/S012345678", "012345678", "012345678"},
    {"23/3", "3", "23"},               // Life, in S/B notation
    {"B45678/S2345", "45678", "2345"}, // Walled cities
};

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::start_platform();
    reset_planes();
  }
  void TearDown() override { set_world_rule(kLifeRule); }
};

void put_world(const World& w) {
  for (int g = 0; g < kGroups; ++g)
    for (int r = 0; r < kRows; ++r) {
      int word = 0;
      for (int b = 0; b < 8; ++b)
        if (w[r][8 * g + b]) word |= 1 << b;
      old_ptr[g][r] = static_cast<std::int16_t>(word);
    }
}

// The program's generation: the current plane is `w`; answers the next.
World program_step(const World& w) {
  put_world(w);
  generation();
  for (int g = 0; g < kGroups; ++g)
    for (int r = 0; r < kRows; ++r) EXPECT_EQ(new_ptr[g][r] & ~0xff, 0);  // only bits 0..7 hold cells
  return testing::world_now();
}

World soup(unsigned seed, int percent) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> d(0, 99);
  World w{};
  for (auto& row : w)
    for (auto&& cell : row) cell = d(rng) < percent;
  return w;
}

life_rule rule_of(const char* text) {
  std::string error;
  const std::optional<life_rule> rule = parse_rule(text, error);
  EXPECT_TRUE(rule) << text << ": " << error;
  return rule.value_or(kLifeRule);
}

TEST_F(RulesTest, EveryRuleMatchesTheOracleOverAHundredGenerationsOfSoups) {
  for (const RuleCase& k : kRules) {
    set_world_rule(rule_of(k.text));
    for (unsigned seed : {1u, 2u}) {
      const int percent = seed == 1 ? 50 : 20;
      World w = soup(seed, percent);
      for (int g = 1; g <= 100; ++g) {
        const World want = testing::rule_step(w, k.births, k.survivals);
        const World got = program_step(w);
        ASSERT_TRUE(got == want) << k.text << ", soup " << seed << ", generation " << g;
        w = got;
      }
    }
  }
}

TEST_F(RulesTest, SettingTheRuleTouchesNeitherPlane) {
  World w = soup(5, 40);
  put_world(w);
  plane before_old, before_new;
  std::memcpy(before_old, old_ptr, sizeof before_old);
  std::memcpy(before_new, new_ptr, sizeof before_new);
  set_world_rule(rule_of("B36/S23"));
  EXPECT_EQ(std::memcmp(before_old, old_ptr, sizeof before_old), 0);
  EXPECT_EQ(std::memcmp(before_new, new_ptr, sizeof before_new), 0);
  EXPECT_EQ(world_rule(), rule_of("B36/S23"));
  reset_planes();
  EXPECT_EQ(world_rule(), kLifeRule);
}

// ---- patterns that behave as their rule says ---------------------------------

World run(World w, int generations) {
  for (int g = 0; g < generations; ++g) w = program_step(w);
  return w;
}

// HighLife's replicator: after 12 generations two copies of it stand on its
// diagonal, 2 cells up and left and 2 down and right of where it stood, with
// nothing else left.
TEST_F(RulesTest, HighLifesReplicatorCopiesItself) {
  const std::vector<std::string> replicator = {"..***", ".*..*", "*...*", "*..*.", "***.."};
  World start{};
  testing::place_rows(start, replicator, 60, 25);
  set_world_rule(rule_of("B36/S23"));
  World want{};
  testing::place_rows(want, replicator, 58, 23);
  testing::place_rows(want, replicator, 62, 27);
  EXPECT_TRUE(run(start, 12) == want) << testing::live(run(start, 12)) << " cells";
  // Under Life the same cells do not copy themselves.
  set_world_rule(kLifeRule);
  EXPECT_FALSE(run(start, 12) == want);
}

// Seeds: every live cell dies each generation, and a cell is born with
// exactly two live neighbours. Two cells side by side give birth to a pair
// above and a pair below them; two cells on a diagonal give birth to the
// other diagonal, and back, for ever.
TEST_F(RulesTest, SeedsKillsEveryLiveCellAndBirthsOnTwoNeighbours) {
  set_world_rule(rule_of("B2/S"));
  World w = soup(3, 30);
  for (int g = 0; g < 20; ++g) {
    const World next = program_step(w);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) ASSERT_FALSE(w[r][c] && next[r][c]) << c << "," << r << " survived";
    w = next;
  }
  EXPECT_GT(testing::live(w), 0);

  World pair{}, pairs{};
  testing::place_rows(pair, {"**"}, 60, 30);
  testing::place_rows(pairs, {"**", "..", "**"}, 60, 29);
  EXPECT_TRUE(program_step(pair) == pairs);

  World diagonal{}, other{};
  testing::place_rows(diagonal, {"*.", ".*"}, 135, 59);  // across both seams
  testing::place_rows(other, {".*", "*."}, 135, 59);
  EXPECT_TRUE(run(diagonal, 1) == other);
  EXPECT_TRUE(run(diagonal, 50) == diagonal);
}

// Day & Night is symmetric under exchanging live and dead: a pattern and
// its complement evolve as complements. A solid world stays solid, as an
// empty one stays empty, and a block of four cells, each with 3 neighbours,
// stays as it is.
TEST_F(RulesTest, DayAndNightTreatsLiveAndDeadAlike) {
  set_world_rule(rule_of("B3678/S34678"));
  World w = soup(9, 45);
  World inverse{};
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) inverse[r][c] = !w[r][c];
  for (int g = 0; g < 30; ++g) {
    w = program_step(w);
    inverse = program_step(inverse);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) ASSERT_NE(w[r][c], inverse[r][c]) << "generation " << g + 1;
  }
  World full{};
  for (auto& row : full) row.fill(true);
  EXPECT_TRUE(program_step(full) == full);
  World block{};
  testing::place_rows(block, {"**", "**"}, 10, 10);
  EXPECT_TRUE(program_step(block) == block);
}

// ---- against Golly -----------------------------------------------------------

namespace fs = std::filesystem;

// The world as RLE for Golly on its 136 x 60 torus: the whole world, so
// that Golly places it where it stands.
std::string golly_rle(const World& w, const std::string& rule) {
  std::string out = "x = 136, y = 60, rule = " + rule + ":T136,60\n";
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) out += w[r][c] ? 'o' : 'b';
    out += r + 1 < kRows ? "$\n" : "!\n";
  }
  return out;
}

// Whether `cells` (as Golly wrote them, the pattern's bounding box at the
// origin) equal `w` with some shift round the torus: Golly writes only the
// live cells' bounding box, so where a pattern does not reach all four
// edges its place is lost.
bool equal_on_torus(const std::set<std::pair<int, int>>& cells, const World& w) {
  if (static_cast<int>(cells.size()) != testing::live(w)) return false;
  if (cells.empty()) return true;
  for (int dr = 0; dr < kRows; ++dr)
    for (int dc = 0; dc < kColumns; ++dc) {
      bool all = true;
      for (auto [c, r] : cells)
        if (!w[(r + dr) % kRows][(c + dc) % kColumns]) {
          all = false;
          break;
        }
      if (all) return true;
    }
  return false;
}

TEST_F(RulesTest, GollyAgreesOnTheTorus) {
  std::string bgolly;
  for (const char* path : {"/usr/bin/bgolly", "/usr/games/bgolly"})
    if (fs::exists(path)) bgolly = path;
  if (bgolly.empty()) GTEST_SKIP() << "bgolly (the golly package) is not installed";
  const std::string dir = testing::test_output_dir("rules_golly");
  for (const char* text : {"B36/S23", "B3678/S34678", "B368/S245", "B1357/S1357", "B3/S23"}) {
    set_world_rule(rule_of(text));
    const World start = soup(11, 40);
    World w = start;
    for (int g = 0; g < 60; ++g) w = program_step(w);
    const std::string in = dir + "/in.rle", out = dir + "/out.rle";
    { std::ofstream(in) << golly_rle(start, text); }
    fs::remove(out);
    const testing::ProcessResult ran =
        testing::run_process(bgolly, {"-a", "QuickLife", "-m", "60", "-q", "-q", "-o", out, in});
    ASSERT_EQ(ran.status, 0) << ran.err;
    std::ifstream file(out);
    const std::string rle((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::optional<testing::ref_pattern> golly = testing::reference_rle(rle);
    ASSERT_TRUE(golly) << rle;
    EXPECT_TRUE(equal_on_torus(golly->live, w)) << text << ": Golly has " << golly->live.size() << " cells, we "
                                                << testing::live(w);
  }
}

}  // namespace
}  // namespace lifebench
