// The search for when a world repeats, against the tests' own reckoning
// (support/repeat_oracle.h: every world kept, shifts tried cell by cell),
// on the samples and on random soups; and comparing worlds up to a shift.
#include "cells/analysis/repetition.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cells/engine/plane.h"
#include "cells/analysis/torus_shift.h"
#include "support/life_world.h"
#include "support/platform_fixture.h"
#include "support/repeat_oracle.h"
#include "support/world_planes.h"

namespace lifebench {
namespace {

using testing::World;

constexpr std::uint64_t kEvery = 4096;
constexpr std::uint64_t kLimit = 200'000;

bool go_on(std::uint64_t) { return true; }

repetition_search search(const World& w, std::uint64_t limit = kLimit) {
  testing::put_world(w);
  return find_repetition(new_ptr, limit, kEvery, go_on);
}

World shifted(const World& w, int dx, int dy) {
  World out{};
  for (int r = 0; r < testing::kWorldRows; ++r)
    for (int c = 0; c < testing::kWorldColumns; ++c)
      out[(r + dy + 600) % testing::kWorldRows][(c + dx + 1360) % testing::kWorldColumns] = w[r][c];
  return out;
}

World random_world(unsigned seed, int percent) {
  std::mt19937 gen(seed);
  World w{};
  for (auto& row : w)
    for (auto&& cell : row) cell = static_cast<int>(gen() % 100) < percent;
  return w;
}

// Two planes holding `a` and `b` (the world's planes, overwritten).
std::optional<torus_shift> shift_of(const World& a, const World& b) {
  testing::put_world(a);
  plane from;
  std::memcpy(from, new_ptr, sizeof(plane));
  testing::put_world(b);
  return shift_between(from, new_ptr);
}

class RepetitionTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::start_platform(); }
};

struct Case {
  std::string name;
  World world;
};

std::vector<Case> cases() {
  std::vector<Case> out = {
      {"blinker", testing::world_of(testing::kBlinker, 60, 30)},
      {"glider", testing::world_of(testing::kGlider, 10, 10)},
      {"lwss", testing::world_of(testing::kLwss, 20, 20)},
      {"gosper gun", testing::world_of(testing::kGosperGun, 50, 25)},
  };
  for (unsigned s = 1; s <= 20; ++s) out.push_back({"soup " + std::to_string(s), testing::seeded(s)});
  return out;
}

// The table for the record: each case with what both reckonings found.
TEST_F(RepetitionTest, AgreesWithThePlainReckoningOnSamplesAndSoups) {
  std::printf("%-12s %10s %8s %8s   %s\n", "world", "generation", "period", "shift", "exact generation, period");
  for (const Case& c : cases()) {
    const std::optional<testing::Repetition> want = testing::reckon_repetition(c.world, kLimit);
    ASSERT_TRUE(want.has_value()) << c.name;
    const repetition_search got = search(c.world);
    ASSERT_EQ(got.how, repetition_search::end::found) << c.name;
    EXPECT_EQ(got.found.start, want->start) << c.name;
    EXPECT_EQ(got.found.period, want->period) << c.name;
    EXPECT_EQ(got.found.shift, (torus_shift{want->dx, want->dy})) << c.name;
    std::printf("%-12s %10llu %8llu %5d,%-3d  %llu, %llu %s\n", c.name.c_str(),
                static_cast<unsigned long long>(got.found.start), static_cast<unsigned long long>(got.found.period),
                got.found.shift.dx, got.found.shift.dy, static_cast<unsigned long long>(want->exact_start),
                static_cast<unsigned long long>(want->exact_period), speed_name(got.found).c_str());
  }
}

TEST_F(RepetitionTest, KnownShapesComeRoundAsTheyShould) {
  struct Known {
    World world;
    std::uint64_t start, period;
    torus_shift shift;
  };
  for (const Known& k : std::vector<Known>{
           {World{}, 0, 1, {0, 0}},
           {testing::world_of({"**", "**"}, 135, 59), 0, 1, {0, 0}},  // a block across both seams
           {testing::world_of(testing::kBlinker, 0, 0), 0, 2, {0, 0}},
           {testing::world_of(testing::kGlider, 0, 0), 0, 4, {1, 1}},
           {testing::world_of(testing::kLwss, 0, 0), 0, 4, {-2, 0}},
           {testing::world_of({"*"}, 7, 7), 1, 1, {0, 0}},  // dies, then the empty world stays
       }) {
    const repetition_search got = search(k.world);
    ASSERT_EQ(got.how, repetition_search::end::found);
    EXPECT_EQ(got.found.start, k.start);
    EXPECT_EQ(got.found.period, k.period);
    EXPECT_EQ(got.found.shift, k.shift);
  }
}

TEST_F(RepetitionTest, TheLimitCountsTheGenerationThatComesRound) {
  // A lone cell dies: generation 1 is empty and comes round at generation 2.
  const World cell = testing::world_of({"*"}, 3, 3);
  EXPECT_EQ(search(cell, 2).how, repetition_search::end::found);
  EXPECT_EQ(search(cell, 1).how, repetition_search::end::beyond_limit);
  const World glider = testing::world_of(testing::kGlider, 0, 0);
  EXPECT_EQ(search(glider, 4).how, repetition_search::end::found);
  EXPECT_EQ(search(glider, 3).how, repetition_search::end::beyond_limit);
  // A soup found far on is beyond a limit just short of it.
  const World soup = testing::seeded(3);
  const repetition_search far = search(soup);
  ASSERT_EQ(far.how, repetition_search::end::found);
  const std::uint64_t needed = far.found.start + far.found.period;
  EXPECT_EQ(search(soup, needed).how, repetition_search::end::found);
  const repetition_search short_of = search(soup, needed - 1);
  EXPECT_EQ(short_of.how, repetition_search::end::beyond_limit);
  EXPECT_LE(short_of.computed, 5 * needed);
}

TEST_F(RepetitionTest, NoWorldPastTheLimitIsComputedAndEveryLimitFromTheNeededOneFinds) {
  // For each world, limits from just short of the generation that comes
  // round to a little past it: found exactly when that generation is
  // within the limit, with the plain reckoning's start and period, though
  // the hare then stops short of where it would meet the tortoise. A
  // search that finds nothing computes the limit (no two worlds alike) or
  // at most twice it, one that finds at most four times it.
  for (const Case& c : std::vector<Case>{{"glider", testing::world_of(testing::kGlider, 0, 0)},
                                         {"blinker", testing::world_of(testing::kBlinker, 60, 30)},
                                         {"soup 3", testing::seeded(3)},
                                         {"soup 8", testing::seeded(8)}}) {
    const std::optional<testing::Repetition> want = testing::reckon_repetition(c.world, kLimit);
    ASSERT_TRUE(want.has_value()) << c.name;
    const std::uint64_t needed = want->start + want->period;
    for (std::uint64_t limit = needed > 3 ? needed - 3 : 1; limit <= needed + 9; ++limit) {
      const repetition_search got = search(c.world, limit);
      if (limit < needed) {
        EXPECT_EQ(got.how, repetition_search::end::beyond_limit) << c.name << " limit " << limit;
        EXPECT_LE(got.computed, 2 * limit) << c.name << " limit " << limit;
        continue;
      }
      ASSERT_EQ(got.how, repetition_search::end::found) << c.name << " limit " << limit;
      EXPECT_EQ(got.found.start, want->start) << c.name << " limit " << limit;
      EXPECT_EQ(got.found.period, want->period) << c.name << " limit " << limit;
      EXPECT_LE(got.computed, 4 * limit) << c.name << " limit " << limit;
    }
  }
  // A soup long before it settles: no two worlds alike, the limit computed.
  for (const std::uint64_t limit : {1, 50, 1000})
    EXPECT_EQ(search(testing::seeded(3), limit).computed, limit) << limit;
}

TEST_F(RepetitionTest, ProgressIsAskedEverySoOftenAndCanStopTheSearch) {
  std::vector<std::uint64_t> asked;
  testing::put_world(testing::seeded(5));
  const repetition_search got = find_repetition(new_ptr, kLimit, 100, [&](std::uint64_t computed) {
    asked.push_back(computed);
    return asked.size() < 3;
  });
  EXPECT_EQ(got.how, repetition_search::end::stopped);
  EXPECT_EQ(asked, (std::vector<std::uint64_t>{100, 200, 300}));
  EXPECT_EQ(got.computed, 300u);
}

TEST_F(RepetitionTest, TheFirstWorldIsLeftAsItWas) {
  const World soup = testing::seeded(7);
  testing::put_world(soup);
  ASSERT_EQ(find_repetition(new_ptr, kLimit, kEvery, go_on).how, repetition_search::end::found);
  EXPECT_EQ(testing::world_now(), soup);
}

TEST_F(RepetitionTest, ARuleOtherThanLifeIsSearchedUnderThatRule) {
  // Under B0/S the empty world and the full one take turns.
  set_world_rule(life_rule{1, 0});
  const repetition_search got = search(World{});
  set_world_rule(kLifeRule);
  ASSERT_EQ(got.how, repetition_search::end::found);
  EXPECT_EQ(got.found.period, 2u);
}

TEST_F(RepetitionTest, UnderGenerationsTheDyingStatesAreCompared) {
  // Under /2/3 one live cell is a dying one next, then nothing: the live
  // cells repeat from generation 1, every state from generation 2.
  std::string error;
  set_world_rule(*parse_rule("/2/3", error));
  set_cell(5, 5, true);
  const repetition_search got = find_repetition(new_ptr, kLimit, kEvery, go_on);
  set_world_rule(kLifeRule);
  ASSERT_EQ(got.how, repetition_search::end::found);
  EXPECT_EQ(got.found.start, 2u);
  EXPECT_EQ(got.found.period, 1u);
}

TEST(SpeedName, TellsSpeedAndDirection) {
  struct Named {
    int dx, dy;
    std::uint64_t period;
    std::string name;
  };
  for (const Named& n : std::vector<Named>{
           {1, 1, 4, "c/4 diagonal"},
           {-1, 1, 4, "c/4 diagonal"},
           {2, 0, 4, "c/2 orthogonal"},
           {0, -2, 4, "c/2 orthogonal"},
           {0, 1, 1, "c orthogonal"},
           {2, 2, 4, "c/2 diagonal"},
           {2, 0, 5, "2c/5 orthogonal"},
           {3, 3, 12, "c/4 diagonal"},
           {2, -1, 6, "(2,1)c/6 oblique"},
           {-1, 2, 6, "(2,1)c/6 oblique"},
           {0, 0, 2, ""},
       })
    EXPECT_EQ(speed_name(repetition{0, n.period, {n.dx, n.dy}}), n.name) << n.dx << "," << n.dy << "/" << n.period;
}

TEST_F(RepetitionTest, AShiftedWorldIsFoundWithItsShiftEvenAcrossTheSeams) {
  const World w = random_world(11, 30);
  for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {-5, 7}, {68, 30}, {-67, -29}, {3, -30}}) {
    const std::optional<torus_shift> s = shift_of(w, shifted(w, dx, dy));
    ASSERT_TRUE(s.has_value()) << dx << "," << dy;
    // dy -30 and 30 are the same shift; the short way round is +30.
    EXPECT_EQ(*s, (torus_shift{dx, dy == -30 ? 30 : dy}));
  }
}

TEST_F(RepetitionTest, OneCellOffIsNoShift) {
  const World w = random_world(12, 20);
  World other = shifted(w, 4, 4);
  other[0][0] = !other[0][0];
  EXPECT_FALSE(shift_of(w, other).has_value());
  // Same population and rows, other cells: a cell moved within its row.
  World moved = testing::world_of({"*.*"}, 10, 10);
  EXPECT_FALSE(shift_of(moved, testing::world_of({"**"}, 10, 10)).has_value());
}

TEST_F(RepetitionTest, AWorldWithSymmetryAnswersTheShortestShift) {
  // Two blocks half the torus apart: shifting by 68 columns changes nothing.
  World two = testing::world_of({"**", "**"}, 5, 5);
  testing::place_rows(two, {"**", "**"}, 73, 5);
  EXPECT_EQ(shift_of(two, two), (torus_shift{0, 0}));
  EXPECT_EQ(shift_of(two, shifted(two, 70, 0)), (torus_shift{2, 0}));
  EXPECT_EQ(shift_of(World{}, World{}), (torus_shift{0, 0}));
}

TEST_F(RepetitionTest, ShiftedWorldsShareTheirDigest) {
  const World w = random_world(13, 25);
  testing::put_world(w);
  const std::uint64_t digest = shift_digest(new_ptr);
  testing::put_world(shifted(w, 17, -9));
  EXPECT_EQ(shift_digest(new_ptr), digest);
  testing::put_world(testing::seeded(1));
  EXPECT_NE(shift_digest(new_ptr), digest);
}

}  // namespace
}  // namespace lifebench
