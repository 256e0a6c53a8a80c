// The 8 x 8 text font: 256 glyphs indexed by character code (Latin-1),
// eight rows each, most significant bit leftmost. Taken at build time from
// Debian's VGA 8 x 8 console font by tools/fonts/psf_to_cpp.
#pragma once

#include <array>
#include <cstdint>

namespace lifebench {

using Glyph = std::array<std::uint8_t, 8>;
extern const std::array<Glyph, 256> kFont8x8;

}  // namespace lifebench
