#include "platform/tools/psf_font.h"

namespace lifebench {
namespace {

std::uint32_t le32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

bool fail(std::string* error, const char* why) {
  *error = why;
  return false;
}

// `count` glyphs of 8 bytes from d[at]; the caller has checked they are there.
void take_glyphs(const std::vector<std::uint8_t>& d, std::size_t at, std::size_t count, PsfFont* font) {
  for (std::size_t g = 0; g < count; ++g) {
    PsfGlyph rows{};
    for (std::size_t r = 0; r < 8; ++r) rows[r] = d[at + g * 8 + r];
    font->glyphs.push_back(rows);
  }
}

void map_in_order(std::size_t count, PsfFont* font) {
  for (std::size_t g = 0; g < count; ++g) font->by_code_point.emplace(g, g);
}

bool read_psf1(const std::vector<std::uint8_t>& d, PsfFont* font, std::string* error) {
  if (d.size() < 4) return fail(error, "truncated header");
  const unsigned mode = d[2], height = d[3];
  const std::size_t count = (mode & 0x01) ? 512 : 256;
  if (height != 8) return fail(error, "not an 8-pixel-high font");
  std::size_t at = 4;
  if (d.size() < at + count * height) return fail(error, "truncated glyphs");
  take_glyphs(d, at, count, font);
  at += count * height;
  if (!(mode & 0x02)) {  // no Unicode table: assume the glyphs are in code order
    map_in_order(count, font);
    return true;
  }
  // Per glyph: UCS-2 code points, then an optional 0xFFFE and sequences, ended by 0xFFFF.
  for (std::size_t g = 0; g < count && at + 1 < d.size(); ++g) {
    bool in_sequence = false;
    while (at + 1 < d.size()) {
      std::uint32_t u = d[at] | (d[at + 1] << 8);
      at += 2;
      if (u == 0xFFFF) break;
      if (u == 0xFFFE) in_sequence = true;
      else if (!in_sequence) font->by_code_point.emplace(u, g);
    }
  }
  return true;
}

// Decodes one UTF-8 character at d[at]; advances at.
std::uint32_t utf8(const std::vector<std::uint8_t>& d, std::size_t& at) {
  std::uint32_t c = d[at++];
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (extra) c &= 0x3F >> extra;
  while (extra-- > 0 && at < d.size()) c = (c << 6) | (d[at++] & 0x3F);
  return c;
}

bool read_psf2(const std::vector<std::uint8_t>& d, PsfFont* font, std::string* error) {
  if (d.size() < 32) return fail(error, "truncated header");
  const std::uint32_t header = le32(d, 8), flags = le32(d, 12), count = le32(d, 16),
                      bytes = le32(d, 20), height = le32(d, 24), width = le32(d, 28);
  if (height != 8 || width != 8 || bytes != 8) return fail(error, "not an 8 x 8 font");
  std::size_t at = header;
  if (d.size() < at + static_cast<std::size_t>(count) * bytes) return fail(error, "truncated glyphs");
  take_glyphs(d, at, count, font);
  at += static_cast<std::size_t>(count) * bytes;
  if (!(flags & 1)) {
    map_in_order(count, font);
    return true;
  }
  // Per glyph: UTF-8 code points, then optional 0xFE-led sequences, ended by 0xFF.
  for (std::size_t g = 0; g < count && at < d.size(); ++g) {
    bool in_sequence = false;
    while (at < d.size()) {
      if (d[at] == 0xFF) { ++at; break; }
      if (d[at] == 0xFE) { ++at; in_sequence = true; continue; }
      std::uint32_t u = utf8(d, at);
      if (!in_sequence) font->by_code_point.emplace(u, g);
    }
  }
  return true;
}

}  // namespace

bool read_psf(const std::vector<std::uint8_t>& data, PsfFont* font, std::string* error) {
  if (data.size() >= 2 && data[0] == 0x36 && data[1] == 0x04) return read_psf1(data, font, error);
  if (data.size() >= 4 && le32(data, 0) == 0x864AB572u) return read_psf2(data, font, error);
  return fail(error, "not a PSF font");
}

std::array<PsfGlyph, 256> latin1_glyphs(const PsfFont& font) {
  std::array<PsfGlyph, 256> table{};
  for (std::uint32_t cp = 0; cp < 256; ++cp) {
    // Control characters have no glyph of their own in text; leave them blank.
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) continue;
    auto it = font.by_code_point.find(cp);
    if (it != font.by_code_point.end()) table[cp] = font.glyphs[it->second];
  }
  return table;
}

}  // namespace lifebench
