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

// Sixteen words from a and b, whole (bits 8..15 too): bit k set when word
// k is the same in both.
std::uint64_t same16(const std::int16_t* a, const std::int16_t* b) {
  auto same = [&](int i) {
    return _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)));
  };
  return static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_packs_epi16(same(0), same(8))));
}

// The last twelve of sixteen words: words 0..7 and 8..11 (no read past).
std::uint64_t same12(const std::int16_t* a, const std::int16_t* b) {
  const __m128i head = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)));
  const __m128i tail = _mm_cmpeq_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + 8)),
                                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + 8)));
  return static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_packs_epi16(head, tail))) & 0xfffu;
}

// The planes as one run of 1020 words, word i = 60g + r, into a bit per
// word (bit i % 64 of bits[i / 64]); then each column's 60 bits taken out.
std::uint64_t changed_columns(plane_ptr a, plane_ptr b, std::uint64_t (&columns)[kGroups]) {
  constexpr int kWords = kGroups * kRows;  // 1020 = 15 x 64 + 60
  static_assert(kWords == 15 * 64 + 60);
  const std::int16_t* const x = a[0];
  const std::int16_t* const y = b[0];
  std::uint64_t bits[17];
  for (int k = 0; k < 16; ++k) {
    const int i = 64 * k;
    const std::uint64_t last = k < 15 ? same16(x + i + 48, y + i + 48) : same12(x + i + 48, y + i + 48) | 0xf000u;
    bits[k] = ~(same16(x + i, y + i) | same16(x + i + 16, y + i + 16) << 16 | same16(x + i + 32, y + i + 32) << 32 |
                last << 48);
  }
  bits[16] = 0;
  std::uint64_t any = 0;
  for (int g = 0; g < kGroups; ++g) {
    const int i = kRows * g, k = i / 64, shift = i % 64;
    // Bits i..i+59: the top of bits[k], then (when shift > 4) the bottom of
    // bits[k + 1]; the second shift in two steps, so that neither is by 64.
    const std::uint64_t column =
        (bits[k] >> shift | (bits[k + 1] << 1) << (63 - shift)) & ((std::uint64_t{1} << kRows) - 1);
    columns[g] = column;
    any |= column;
  }
  return any;
}

#else

std::uint64_t changed_rows(const std::int16_t* a, const std::int16_t* b) { return changed_rows_by_words(a, b); }

// Whole words compared, as the SSE2 scan does, four at a time.
std::uint64_t changed_columns(plane_ptr a, plane_ptr b, std::uint64_t (&columns)[kGroups]) {
  constexpr std::uint64_t kLow = 0x7fff7fff7fff7fffu, kTop = 0x8000800080008000u;
  std::uint64_t any = 0;
  for (int g = 0; g < kGroups; ++g) {
    std::uint64_t rows = 0;
    for (int r = 0; r < kRows; r += 4) {
      std::uint64_t x, y;
      std::memcpy(&x, a[g] + r, sizeof x);
      std::memcpy(&y, b[g] + r, sizeof y);
      // Bit 15 of a 16-bit lane is set when the lane is not zero; the
      // product gathers the four lanes' bits 0, 16, 32 and 48 into bits 48
      // to 51.
      const std::uint64_t d = x ^ y, lanes = (((d & kLow) + kLow) | d) & kTop;
      rows |= ((lanes >> 15) * 0x0001000200040008u >> 48 & 0xfu) << r;
    }
    columns[g] = rows;
    any |= rows;
  }
  return any;
}

#endif

}  // namespace lifebench
