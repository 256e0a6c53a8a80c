// Reading an 8 x 8 PC Screen Font (PSF1 or PSF2, with or without its Unicode
// table) from the bytes of its file, and picking the glyphs of the Latin-1
// code points from it. Used by the build-time tool psf_to_cpp.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lifebench {

using PsfGlyph = std::array<std::uint8_t, 8>;  // rows top to bottom, bit 7 leftmost

struct PsfFont {
  std::vector<PsfGlyph> glyphs;                       // in the file's order
  std::map<std::uint32_t, std::size_t> by_code_point;  // code point -> index into glyphs
};

// Reads a font from the whole file `data`. Fonts that are not 8 x 8 and
// files cut short are refused: answers false with one short reason in *error
// ("not a PSF font", "truncated header", "truncated glyphs", ...). A Unicode
// table that ends early just maps fewer code points. Without a Unicode table
// glyph i stands for code point i.
bool read_psf(const std::vector<std::uint8_t>& data, PsfFont* font, std::string* error);

// Glyph i for code point i from 0 to 255; control characters (below 0x20 and
// 0x7F to 0x9F) and code points the font does not map are blank.
std::array<PsfGlyph, 256> latin1_glyphs(const PsfFont& font);

}  // namespace lifebench
