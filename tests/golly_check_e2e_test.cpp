// End-to-end against an independent oracle: a representative set of Golly's
// patterns, each opened headless in a world of its own torus size or one
// that holds it, run 100 generations and compared with bgolly's run on the
// same torus, up to a shift round it (scripts/golly-check.py, which checks
// the whole collection the same way).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/process.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;

TEST(GollyCheck, ARepresentativeSetEqualsBgollysRunsOnTheSameTori) {
  const fs::path collection = "/usr/share/golly/Patterns";
  if (!fs::exists("/usr/bin/bgolly") || !fs::exists(collection)) GTEST_SKIP() << "bgolly or Golly's patterns missing";
  const std::vector<std::string> patterns = {
      "Life/Bounded-Grids/agar-p3.rle",           // a torus the world is made
      "Life/Bounded-Grids/lightspeed-bubble.rle",  // a torus of 600 x 136
      "Life-Like/ice-nine.rle",                    // another rule, a torus 20 wide made 24
      "Life-Like/HighLife-replicator-spaceship.rle",  // HighLife, 888 x 901 given room
      "Life/Guns/gun-p165mwss.rle",                // larger than 136 x 60
      "Life/Guns/infinite-Corderships-gun.rle.gz",  // gzip'd, 960 x 981
      "Life/Methuselahs/acorn.lif",                // Life 1.05, turned into RLE by bgolly
      "Life/Breeders/spacefiller.rle",             // fits the system's world, grows round it
      "Life-Like/p168-knightship.rle",             // a rule with B0, in the system's world
  };
  std::vector<std::string> args = {std::string(LIFEBENCH_SOURCE_DIR) + "/scripts/golly-check.py", LIFEBENCH_BINARY};
  for (const std::string& p : patterns) args.push_back((collection / p).string());
  const testing::ProcessResult r = testing::run_process("/usr/bin/python3", args, "", "", 300);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("equal " + std::to_string(patterns.size()) + " (of "), std::string::npos) << r.out << r.err;
}

TEST(GollyCheck, RulesBeyondLifeLikeEqualBgollysRunsOnTheSameTori) {
  const fs::path collection = "/usr/share/golly/Patterns";
  if (!fs::exists("/usr/bin/bgolly") || !fs::exists(collection)) GTEST_SKIP() << "bgolly or Golly's patterns missing";
  const std::vector<std::string> patterns = {
      "Non-Totalistic/p42-knightship.rle",           // B37/S2-i34q, shapes left out and taken
      "Non-Totalistic/Sierpinski-builder.rle",       // "_" between the sets, 4ei
      "Non-Totalistic/rr14gun.rle",                  // "-" on three counts
      "Non-Totalistic/JustFriends/p384drifter.rle",  // B2-a/S12, a torus 136 x 96
      "Generations/Delta.rle",                       // multi-state RLE, dying cells at the start
      "Generations/Steeplechase.mcl",                // MCell, Star Wars
      "Generations/Nova.mcl",                        // 25 states: five dying planes
  };
  std::vector<std::string> args = {std::string(LIFEBENCH_SOURCE_DIR) + "/scripts/golly-check.py", LIFEBENCH_BINARY};
  for (const std::string& p : patterns) args.push_back((collection / p).string());
  const testing::ProcessResult r = testing::run_process("/usr/bin/python3", args, "", "", 300);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("equal " + std::to_string(patterns.size()) + " (of "), std::string::npos) << r.out << r.err;
  // Soups under a table of isotropic, hexagonal, von Neumann and
  // Generations rules, each on a torus of its own.
  const testing::ProcessResult soups = testing::run_process(
      "/usr/bin/python3", {std::string(LIFEBENCH_SOURCE_DIR) + "/scripts/golly-check.py", "--soups", LIFEBENCH_BINARY},
      "", "", 300);
  EXPECT_EQ(soups.status, 0) << soups.out << soups.err;
  EXPECT_EQ(soups.out.find("DIFFERENT"), std::string::npos) << soups.out;
  EXPECT_NE(soups.out.find("equal 21 (of 21 files)"), std::string::npos) << soups.out << soups.err;
}

}  // namespace
}  // namespace lifebench
