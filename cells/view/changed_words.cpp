#include "cells/view/changed_words.h"

#include <algorithm>
#include <cstring>

#include "cells/engine/plane.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lifebench {

namespace {

std::uint64_t low_bits(int n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

}  // namespace

#if defined(__SSE2__)

namespace {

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

}  // namespace

std::uint64_t changed_run(const std::int16_t* a, const std::int16_t* b, int n) {
  std::uint64_t same = 0;
  for (int i = 0; i < n; i += 16) same |= same16(a + i, b + i) << i;
  return ~same & low_bits(n);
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

namespace {

// Four whole words of a and b: bit k set when word k differs.
std::uint64_t differ4(const std::int16_t* a, const std::int16_t* b) {
  constexpr std::uint64_t kLow = 0x7fff7fff7fff7fffu, kTop = 0x8000800080008000u;
  std::uint64_t x, y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  // Bit 15 of a 16-bit lane is set when the lane is not zero; the product
  // gathers the four lanes' bits 0, 16, 32 and 48 into bits 48 to 51.
  const std::uint64_t d = x ^ y, lanes = (((d & kLow) + kLow) | d) & kTop;
  return (lanes >> 15) * 0x0001000200040008u >> 48 & 0xfu;
}

}  // namespace

std::uint64_t changed_run(const std::int16_t* a, const std::int16_t* b, int n) {
  std::uint64_t rows = 0;
  for (int i = 0; i < n; i += 4) rows |= differ4(a + i, b + i) << i;
  return rows & low_bits(n);
}

// Whole words compared, as the SSE2 scan does, four at a time.
static_assert(kRows % 4 == 0, "a column is scanned four words at a time");

std::uint64_t changed_columns(plane_ptr a, plane_ptr b, std::uint64_t (&columns)[kGroups]) {
  std::uint64_t any = 0;
  for (int g = 0; g < kGroups; ++g) {
    std::uint64_t rows = 0;
    for (int r = 0; r < kRows; r += 4) rows |= differ4(a[g] + r, b[g] + r) << r;
    columns[g] = rows;
    any |= rows;
  }
  return any;
}

#endif

std::uint64_t changed_view_columns(plane_ptr a, plane_ptr b, const view_state& v, std::uint64_t* columns) {
  const int groups = world_groups(), rows = world_rows();
  const int first_group = v.x / 8, view_groups = (v.columns + 7) / 8;
  // The view's rows: world rows y.. to the end of the world, then from row 0.
  const int upper = std::min(v.rows, rows - v.y), lower = v.rows - upper;
  std::uint64_t any = 0;
  for (int k = 0; k < view_groups; ++k) {
    const int g = (first_group + k) % groups;
    std::uint64_t column = changed_run(a[g] + v.y, b[g] + v.y, upper);
    if (lower > 0) column |= changed_run(a[g], b[g], lower) << upper;
    columns[k] = column;
    any |= column;
  }
  return any;
}

}  // namespace lifebench
