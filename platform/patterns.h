// The twelve fill patterns of bar(): 8 x 8 bit patterns anchored to the
// screen's pixel grid (pixel (x, y) uses row y % 8, bit 7 - x % 8), so that
// neighbouring bars line up.
//
//  0 empty       1 solid        2 line          3 light slash
//  4 slash       5 backslash    6 light backslash 7 hatch
//  8 cross-hatch 9 interleave  10 wide dot      11 close dot
#pragma once

#include <array>
#include <cstdint>

namespace lifebench {

constexpr int kFillPatterns = 12;
using FillPattern = std::array<std::uint8_t, 8>;

// Row bits of pattern `pattern` (0-11).
const FillPattern& fill_pattern(int pattern);

}  // namespace lifebench
