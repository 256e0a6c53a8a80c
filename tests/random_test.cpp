// The program's own generator gives the GNU C library's rand() sequence, so
// that seeded worlds are the same wherever the program is built.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lifebench {
namespace {

#if defined(__GLIBC__)
TEST(RandomTest, EverySeedGivesTheCLibrarysSequence) {
  for (unsigned seed : {0u, 1u, 2u, 1000u, 4321u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    std::srand(seed);
    lifebench::srand(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(lifebench::rand(), std::rand()) << "seed " << seed << ", draw " << i;
  }
}
#endif

TEST(RandomTest, ASeedStartsTheSameSequenceAgainAndZeroIsOne) {
  lifebench::srand(77);
  const int first = lifebench::rand(), second = lifebench::rand();
  EXPECT_NE(first, second);
  lifebench::srand(77);
  EXPECT_EQ(lifebench::rand(), first);
  EXPECT_EQ(lifebench::rand(), second);
  lifebench::srand(0);
  const int zero = lifebench::rand();
  lifebench::srand(1);
  EXPECT_EQ(lifebench::rand(), zero);
  // glibc's first number for seed 1.
  EXPECT_EQ(zero, 1804289383);
}

}  // namespace
}  // namespace lifebench
