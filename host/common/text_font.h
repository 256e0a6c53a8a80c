// The text screen's font: 256 glyphs indexed by character code (Latin-1),
// 8 pixels wide and 14 rows high, most significant bit leftmost; shown in
// 9 x 14 cells with the ninth column blank, as a PC's monochrome text mode
// shows them. Taken at build time from Debian's VGA 8 x 14 console font by
// tools/fonts/psf_to_cpp.
#pragma once

#include <array>
#include <cstdint>

namespace lifebench {

constexpr int kTextGlyphHeight = 14;
using TextGlyph = std::array<std::uint8_t, kTextGlyphHeight>;
extern const std::array<TextGlyph, 256> kTextFont;

}  // namespace lifebench
