/*
 * Recognises a font by its leading magic bytes and hands the data to the reader for that format.
 * Both readers check the header, copy the glyph bitmaps, then fill the map from code points to
 * glyph indexes, either from the table after the bitmaps or by numbering the glyphs in order. The
 * bitmaps must be copied first, because their total size tells where the table starts. Lookups for
 * Latin-1 text then need only the finished font.
 */
#include "tools/fonts/psf.h"

namespace lifebench {
namespace {

// The caller must make sure that four bytes exist from `at`. The last byte is widened before its
// shift because a byte of 0x80 or more, moved up 24 bits, does not fit a signed int.
std::uint32_t le32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

bool fail(std::string& error, const char* why) {
  error = why;
  return false;
}

// Copies `count` glyphs of `bytes` bytes each from d[at]; false when the
// data ends first.
bool take_glyphs(const std::vector<std::uint8_t>& d, std::size_t at, std::size_t count, std::size_t bytes,
                 PsfFont* font) {
  // The first test keeps the subtraction from wrapping, and dividing avoids a product of count and
  // bytes that could overflow. `bytes` must not be 0, which both readers rule out beforehand. With
  // 4100 bytes of data, `at` 4 and 16 bytes a glyph, exactly 256 glyphs fit.
  if (d.size() < at || (d.size() - at) / bytes < count) return false;
  for (std::size_t g = 0; g < count; ++g) {
    const auto first = d.begin() + static_cast<std::ptrdiff_t>(at + g * bytes);
    font->glyphs.emplace_back(first, first + static_cast<std::ptrdiff_t>(bytes));
  }
  return true;
}

void glyphs_in_code_order(PsfFont* font) {
  for (std::size_t g = 0; g < font->glyphs.size(); ++g) font->by_code_point.emplace(g, g);
}

bool read_psf1(const std::vector<std::uint8_t>& d, PsfFont* font, std::string& error) {
  if (d.size() < 4) return fail(error, "truncated header");
  const unsigned mode = d[2];
  font->width = 8;
  font->height = d[3];
  const std::size_t count = (mode & 0x01) ? 512 : 256;
  // Has to come before take_glyphs, which divides by this height.
  if (font->height == 0) return fail(error, "glyphs of no height");
  std::size_t at = 4;
  if (!take_glyphs(d, at, count, static_cast<std::size_t>(font->height), font)) return fail(error, "truncated glyphs");
  at += count * static_cast<std::size_t>(font->height);
  if (!(mode & 0x02)) {
    glyphs_in_code_order(font);
    return true;
  }
  // A table that ends early is no error: the glyphs not reached simply get no code points.
  for (std::size_t g = 0; g < count && at + 1 < d.size(); ++g) {
    bool in_sequence = false;
    while (at + 1 < d.size()) {
      const std::uint32_t u = d[at] | (d[at + 1] << 8);
      at += 2;
      // 0xFFFF closes the list of glyph g. After 0xFFFE the rest of that list is skipped, and the
      // flag starts afresh for the next glyph. As emplace never overwrites, a code point listed
      // twice keeps its first glyph.
      if (u == 0xFFFF) break;
      if (u == 0xFFFE) in_sequence = true;
      else if (!in_sequence) font->by_code_point.emplace(u, g);
    }
  }
  return true;
}

// Decodes one UTF-8 character at d[at]; advances at.
std::uint32_t utf8(const std::vector<std::uint8_t>& d, std::size_t& at) {
  // The lead byte gives the number of following bytes and keeps only its payload bits. For C3 A9,
  // extra is 1, C3 & 1F leaves 3, and (3 << 6) | 29 gives E9. The caller guarantees one byte at
  // `at`; a character cut off by the end of the data yields what was read so far.
  std::uint32_t c = d[at++];
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (extra) c &= 0x3F >> extra;
  while (extra-- > 0 && at < d.size()) c = (c << 6) | (d[at++] & 0x3F);
  return c;
}

bool read_psf2(const std::vector<std::uint8_t>& d, PsfFont* font, std::string& error) {
  if (d.size() < 32) return fail(error, "truncated header");
  const std::uint32_t header = le32(d, 8), flags = le32(d, 12), count = le32(d, 16), bytes = le32(d, 20);
  font->height = static_cast<int>(le32(d, 24));
  font->width = static_cast<int>(le32(d, 28));
  // Header values too big for an int can turn negative in the casts above, so the lower bounds
  // matter as much as the upper ones.
  if (font->width <= 0 || font->height <= 0 || font->width > 32 || font->height > 64)
    return fail(error, "unusual glyph size");
  // A 12 by 24 font has 2 bytes a row and so must state 48. Passing this check also means `bytes`
  // is not 0.
  if (bytes != static_cast<std::uint32_t>(font->row_bytes() * font->height))
    return fail(error, "glyph size does not match its width and height");
  // Glyphs start where the header says it ends, so a header longer than the 32 bytes read here is
  // stepped over.
  std::size_t at = header;
  if (!take_glyphs(d, at, count, bytes, font)) return fail(error, "truncated glyphs");
  at += static_cast<std::size_t>(count) * bytes;
  if (!(flags & 1)) {
    glyphs_in_code_order(font);
    return true;
  }
  for (std::size_t g = 0; g < count && at < d.size(); ++g) {
    bool in_sequence = false;
    while (at < d.size()) {
      // The markers 0xFF and 0xFE never occur in valid UTF-8, so they are tested before decoding;
      // utf8() would take them for lead bytes and swallow what follows.
      if (d[at] == 0xFF) {
        ++at;
        break;
      }
      if (d[at] == 0xFE) {
        ++at;
        in_sequence = true;
        continue;
      }
      const std::uint32_t u = utf8(d, at);
      if (!in_sequence) font->by_code_point.emplace(u, g);
    }
  }
  return true;
}

}  // namespace

bool read_psf(const std::vector<std::uint8_t>& data, PsfFont* font, std::string& error) {
  *font = PsfFont{};
  // The size tests come first so that no byte past the end is read. On failure the font may be
  // left partly filled.
  if (data.size() >= 2 && data[0] == 0x36 && data[1] == 0x04) return read_psf1(data, font, error);
  if (data.size() >= 4 && le32(data, 0) == 0x864AB572u) return read_psf2(data, font, error);
  return fail(error, "not a PSF font");
}

std::vector<std::uint8_t> latin1_glyph(const PsfFont& font, unsigned code) {
  std::vector<std::uint8_t> blank(static_cast<std::size_t>(font.row_bytes() * font.height), 0);
  if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code > 0xFF) return blank;
  auto it = font.by_code_point.find(code);
  // The index is in range for a font filled by read_psf, which maps code points only to glyphs it
  // has copied.
  return it == font.by_code_point.end() ? blank : font.glyphs[it->second];
}

}  // namespace lifebench
