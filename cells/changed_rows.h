// Which words of a column group differ between the two planes, found many
// words at a time: the scan behind the display's redraw of changed cells.
#pragma once

#include <cstdint>

namespace lifebench {

// Bit r (0..59) set when word r of the column `a` differs from word r of
// `b` in its cells (bits 0..7); `a` and `b` are a column group of a plane
// each (cells/plane.h: p[g]), 60 words.
std::uint64_t changed_rows(const std::int16_t* a, const std::int16_t* b);
// The same answer by plain 64-bit arithmetic, four words at a time.
// changed_rows() is this on processors without SSE2 and an SSE2 scan of
// eight words at a time on those with it; the tests hold both to the same
// answers.
std::uint64_t changed_rows_by_words(const std::int16_t* a, const std::int16_t* b);

}  // namespace lifebench
