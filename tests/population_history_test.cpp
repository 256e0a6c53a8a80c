#include "host/common/population_history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace lifebench {
namespace {

// A population that tells its generation: 3g mod 1000.
int pop(std::uint64_t g) { return static_cast<int>(3 * g % 1000); }

void run(PopulationHistory& h, std::uint64_t from, std::uint64_t to) {
  for (std::uint64_t g = from; g <= to; ++g) h.add(g, pop(g));
}

TEST(PopulationHistory, KeepsEveryGenerationWhileThereIsRoom) {
  PopulationHistory h;
  EXPECT_TRUE(h.empty());
  EXPECT_TRUE(h.points().empty());
  run(h, 0, 9);
  std::vector<PopulationPoint> expected;
  for (std::uint64_t g = 0; g <= 9; ++g) expected.push_back({g, pop(g)});
  EXPECT_EQ(h.points(), expected);
  EXPECT_EQ(h.spacing(), 1u);
  EXPECT_EQ(h.csv(), "generation,population\n0,0\n1,3\n2,6\n3,9\n4,12\n5,15\n6,18\n7,21\n8,24\n9,27\n");
}

TEST(PopulationHistory, ALongRunKeepsEvenlySpacedGenerationsAndTheLastInBoundedRoom) {
  constexpr std::size_t kMost = PopulationHistory::kMostKept;
  PopulationHistory h;
  // From generation 5 (the history begins where it is first told), through
  // the run that fills it twice over and a bit more.
  const std::uint64_t first = 5, last = first + 4 * kMost + 12;
  run(h, first, last);
  EXPECT_EQ(h.spacing(), 8u);
  const std::vector<PopulationPoint> points = h.points();
  ASSERT_LE(points.size(), kMost + 1);
  EXPECT_GE(points.size(), kMost / 2);
  EXPECT_EQ(points.front(), (PopulationPoint{first, pop(first)}));
  EXPECT_EQ(points.back(), (PopulationPoint{last, pop(last)}));
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    EXPECT_EQ(points[i].population, pop(points[i].generation));
    if (i + 2 < points.size()) {
      ASSERT_EQ(points[i + 1].generation - points[i].generation, 8u) << i;
    }
  }
  // The last but one is the last on the grid.
  EXPECT_EQ(points[points.size() - 2].generation, first + (last - first) / 8 * 8);
}

TEST(PopulationHistory, AGenerationThatDoesNotFollowStartsANewHistory) {
  PopulationHistory h;
  run(h, 0, 300);
  h.add(0, 77);  // seeded again
  h.add(1, 78);
  EXPECT_EQ(h.points(), (std::vector<PopulationPoint>{{0, 77}, {1, 78}}));
  h.add(5, 1);  // a jump, as after going elsewhere unobserved
  EXPECT_EQ(h.points(), (std::vector<PopulationPoint>{{5, 1}}));
  const std::uint64_t before = h.version();
  h.clear();
  EXPECT_TRUE(h.empty());
  EXPECT_GT(h.version(), before);
}

TEST(PopulationHistory, ColumnsHoldTheirPointsLowestAndHighest) {
  PopulationHistory h;
  // Fewer points than columns: a column each.
  for (const auto& [g, p] : std::vector<std::pair<std::uint64_t, int>>{{10, 4}, {11, 9}, {12, 2}}) h.add(g, p);
  PopulationColumns few = h.columns(240);
  EXPECT_EQ(few.first, 10u);
  EXPECT_EQ(few.last, 12u);
  EXPECT_EQ(few.least, 2);
  EXPECT_EQ(few.most, 9);
  EXPECT_EQ(few.low, (std::vector<int>{4, 9, 2}));
  EXPECT_EQ(few.high, (std::vector<int>{4, 9, 2}));
  // More points than columns: ten points in four columns, 3, 2, 3, 2 of
  // them (point i in column 4i/10).
  PopulationHistory many;
  const std::vector<int> p = {5, 1, 7, 3, 3, 8, 0, 6, 2, 2};
  for (std::size_t i = 0; i < p.size(); ++i) many.add(i, p[i]);
  PopulationColumns four = many.columns(4);
  EXPECT_EQ(four.low, (std::vector<int>{1, 3, 0, 2}));
  EXPECT_EQ(four.high, (std::vector<int>{7, 3, 8, 2}));
  EXPECT_EQ(four.least, 0);
  EXPECT_EQ(four.most, 8);
  EXPECT_TRUE(PopulationHistory().columns(240).low.empty());
  EXPECT_TRUE(many.columns(0).low.empty());
}

}  // namespace
}  // namespace lifebench
