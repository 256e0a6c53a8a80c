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

// 0xffff in each 16-bit lane whose word's cells (low byte) are the same in
// a and b.
__m128i same_cells(const std::int16_t* a, const std::int16_t* b) {
  const __m128i x = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)));
  return _mm_cmpeq_epi16(_mm_and_si128(x, _mm_set1_epi16(0xff)), _mm_setzero_si128());
}

// Sixteen words from a and b: bit k set when word k differs.
std::uint64_t changed16(const std::int16_t* a, const std::int16_t* b) {
  const int same = _mm_movemask_epi8(_mm_packs_epi16(same_cells(a, b), same_cells(a + 8, b + 8)));
  return ~static_cast<std::uint64_t>(same) & 0xffffu;
}

}  // namespace

std::uint64_t changed_rows(const std::int16_t* a, const std::int16_t* b) {
  std::uint64_t rows = changed16(a, b) | changed16(a + 16, b + 16) << 16 | changed16(a + 32, b + 32) << 32;
  // Words 48..55, then 56..59: the last eight bytes of the column (no read
  // past it).
  const __m128i tail = _mm_xor_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + 56)),
                                     _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + 56)));
  const __m128i tail_same = _mm_cmpeq_epi16(_mm_and_si128(tail, _mm_set1_epi16(0xff)), _mm_setzero_si128());
  const int same = _mm_movemask_epi8(_mm_packs_epi16(same_cells(a + 48, b + 48), tail_same));
  return rows | (~static_cast<std::uint64_t>(same) & 0xfffu) << 48;
}

#else

std::uint64_t changed_rows(const std::int16_t* a, const std::int16_t* b) { return changed_rows_by_words(a, b); }

#endif

}  // namespace lifebench
