#include "cells/changed_rows.h"

#include <cstring>

#include "cells/plane.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lifebench {

static_assert(kRows == 60, "the scans cover 60 words: 7 x 8 + 4, or 15 x 4");

std::uint64_t changed_rows_by_words(const std::int16_t* a, const std::int16_t* b) {
  constexpr std::uint64_t kCells = 0x00ff00ff00ff00ffu, kCarry = 0x0100010001000100u;
  std::uint64_t rows = 0;
  for (int r = 0; r < kRows; r += 4) {
    std::uint64_t x, y;
    std::memcpy(&x, a + r, sizeof x);
    std::memcpy(&y, b + r, sizeof y);
    // Bit 8 of a 16-bit lane is set when its cells differ; the product
    // gathers the four lanes' bits 8, 24, 40 and 56 into bits 53 to 56.
    const std::uint64_t lanes = (((x ^ y) & kCells) + kCells) & kCarry;
    rows |= ((lanes * 0x0000200040008001u) >> 53 & 0xfu) << r;
  }
  return rows;
}

#if defined(__SSE2__)

namespace {

// Bits 0..n-1: which of the words in the 16-bit lanes of x are not zero in
// their low byte.
unsigned nonzero_lanes(__m128i x) {
  const __m128i same = _mm_cmpeq_epi16(_mm_and_si128(x, _mm_set1_epi16(0xff)), _mm_setzero_si128());
  return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(same, same))) & 0xffu;
}

}  // namespace

std::uint64_t changed_rows(const std::int16_t* a, const std::int16_t* b) {
  std::uint64_t rows = 0;
  for (int r = 0; r < 56; r += 8) {
    const __m128i x = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + r)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + r)));
    rows |= std::uint64_t{nonzero_lanes(x)} << r;
  }
  // Words 56..59: the last eight bytes of the column (no read past it).
  const __m128i x = _mm_xor_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + 56)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + 56)));
  return rows | std::uint64_t{nonzero_lanes(x) & 0xfu} << 56;
}

#else

std::uint64_t changed_rows(const std::int16_t* a, const std::int16_t* b) { return changed_rows_by_words(a, b); }

#endif

}  // namespace lifebench
