// Which words of the planes differ: the scan against a word-by-word
// comparison.
#include "cells/view/changed_words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "cells/engine/plane.h"

namespace lifebench {
namespace {

std::uint64_t by_comparison(const std::int16_t* a, const std::int16_t* b) {
  std::uint64_t rows = 0;
  for (int r = 0; r < kRows; ++r)
    if ((a[r] & 0xff) != (b[r] & 0xff)) rows |= std::uint64_t{1} << r;
  return rows;
}

// The whole planes at once: every column's bits, and their union, with
// changes in every column and row, none at all, and only in the first and
// the last word of the planes.
TEST(ChangedWords, ChangedColumnsAnswersEveryColumnAndTheirUnion) {
  std::mt19937 rng(17);
  plane a, b;
  for (int round = 0; round < 100; ++round) {
    const unsigned density = round % 4;  // no change, 1 in 8 words, 1 in 2, every word
    for (int g = 0; g < kGroups; ++g)
      for (int r = 0; r < kRows; ++r) {
        a[g][r] = static_cast<std::int16_t>(rng() & 0xff);
        const bool changes = density == 3 || (density == 2 && rng() % 2 == 0) || (density == 1 && rng() % 8 == 0);
        b[g][r] = static_cast<std::int16_t>(changes ? a[g][r] ^ (1u << (rng() % 8)) : a[g][r]);
      }
    if (round == 4) {
      std::memcpy(b, a, sizeof a);
      b[0][0] = static_cast<std::int16_t>(a[0][0] ^ 1);
      b[kGroups - 1][kRows - 1] = static_cast<std::int16_t>(a[kGroups - 1][kRows - 1] ^ 0x80);
    }
    std::uint64_t columns[kGroups];
    const std::uint64_t any = changed_columns(a, b, columns);
    std::uint64_t want_any = 0;
    for (int g = 0; g < kGroups; ++g) {
      const std::uint64_t want = by_comparison(a[g], b[g]);
      ASSERT_EQ(columns[g], want) << "round " << round << " group " << g;
      want_any |= want;
    }
    ASSERT_EQ(any, want_any) << "round " << round;
  }
}

}  // namespace
}  // namespace lifebench
