// PC Screen Font files (PSF1 and PSF2, as the Linux console uses), read
// into glyphs by character code.
//
// A glyph is `height` rows of `(width + 7) / 8` bytes each, the leftmost
// pixel in the top bit of the row's first byte. When the file has a Unicode
// table, each glyph is found under every code point the table lists for it
// (sequences of several code points are skipped); without one, glyph i
// stands for code point i.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lifebench {

struct PsfFont {
  int width = 0;
  int height = 0;
  std::vector<std::vector<std::uint8_t>> glyphs;
  std::map<std::uint32_t, std::size_t> by_code_point;

  int row_bytes() const { return (width + 7) / 8; }
};

// Reads a whole (already unzipped) font file's bytes. On failure answers
// false and says why in error.
bool read_psf(const std::vector<std::uint8_t>& data, PsfFont* font, std::string& error);

// The glyph shown for Latin-1 character `code` (0-255) in text: the font's
// glyph for that code point, or all blank when the font has none or the
// code is a control character (below 0x20, or 0x7F to 0x9F).
std::vector<std::uint8_t> latin1_glyph(const PsfFont& font, unsigned code);

}  // namespace lifebench
