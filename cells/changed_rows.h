// Which words differ between the two planes, found many words at a time:
// the scan behind the display's redraw of changed cells.
#pragma once

#include <cstdint>

#include "cells/plane.h"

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

// Which words of every column group differ between planes `a` and `b`:
// bit r of columns[g] set when word [g][r] does; answers the union of the
// columns (bit r set when any word of row r differs). With SSE2 the planes
// are scanned as one run of 1020 words, sixteen at a time, and whole words
// are compared: bits 8..15 are zero in every word of a plane, so that this
// is a difference in the cells, and were they not, the display would only
// redraw a word that had not changed.
std::uint64_t changed_columns(plane_ptr a, plane_ptr b, std::uint64_t (&columns)[kGroups]);

}  // namespace lifebench
