// Build-time tool: reads an 8 x 8 PC Screen Font (PSF1 or PSF2) with its
// Unicode table and writes the C++ source of kFont8x8 (platform/font8x8.h):
// glyph i is the font's glyph for code point i (Latin-1); code points the
// font does not cover are blank.
//
//   psf_to_cpp FONT.psf OUT.cpp
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

struct Font {
  std::vector<std::array<std::uint8_t, 8>> glyphs;
  std::map<std::uint32_t, std::size_t> by_code_point;
};

std::uint32_t le32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

bool fail(const std::string& why) {
  std::fprintf(stderr, "psf_to_cpp: %s\n", why.c_str());
  return false;
}

bool read_psf1(const std::vector<std::uint8_t>& d, Font* font) {
  if (d.size() < 4) return fail("truncated header");
  const unsigned mode = d[2], height = d[3];
  const std::size_t count = (mode & 0x01) ? 512 : 256;
  if (height != 8) return fail("not an 8-pixel-high font");
  std::size_t at = 4;
  if (d.size() < at + count * height) return fail("truncated glyphs");
  for (std::size_t g = 0; g < count; ++g) {
    std::array<std::uint8_t, 8> rows{};
    for (std::size_t r = 0; r < 8; ++r) rows[r] = d[at + g * 8 + r];
    font->glyphs.push_back(rows);
  }
  at += count * height;
  if (!(mode & 0x02)) {  // no Unicode table: assume the glyphs are in code order
    for (std::size_t g = 0; g < count; ++g) font->by_code_point.emplace(g, g);
    return true;
  }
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

bool read_psf2(const std::vector<std::uint8_t>& d, Font* font) {
  if (d.size() < 32) return fail("truncated header");
  const std::uint32_t header = le32(d, 8), flags = le32(d, 12), count = le32(d, 16),
                      bytes = le32(d, 20), height = le32(d, 24), width = le32(d, 28);
  if (height != 8 || width != 8 || bytes != 8) return fail("not an 8 x 8 font");
  std::size_t at = header;
  if (d.size() < at + static_cast<std::size_t>(count) * bytes) return fail("truncated glyphs");
  for (std::size_t g = 0; g < count; ++g) {
    std::array<std::uint8_t, 8> rows{};
    for (std::size_t r = 0; r < 8; ++r) rows[r] = d[at + g * 8 + r];
    font->glyphs.push_back(rows);
  }
  at += static_cast<std::size_t>(count) * bytes;
  if (!(flags & 1)) {
    for (std::size_t g = 0; g < count; ++g) font->by_code_point.emplace(g, g);
    return true;
  }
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

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: psf_to_cpp FONT.psf OUT.cpp\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return fail(std::string("cannot open ") + argv[1]), 1;
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Font font;
  bool ok = false;
  if (data.size() >= 2 && data[0] == 0x36 && data[1] == 0x04) ok = read_psf1(data, &font);
  else if (data.size() >= 4 && le32(data, 0) == 0x864AB572u) ok = read_psf2(data, &font);
  else fail("not a PSF font");
  if (!ok) return 1;

  std::string out =
      "// Generated at build time by psf_to_cpp from the console font; do not edit.\n"
      "#include \"platform/font8x8.h\"\n\nnamespace lifebench {\n\n"
      "const std::array<Glyph, 256> kFont8x8 = {{\n";
  char line[96];
  for (std::uint32_t cp = 0; cp < 256; ++cp) {
    std::array<std::uint8_t, 8> rows{};
    // Control characters have no glyph of their own in text; leave them blank.
    if (cp >= 0x20 && !(cp >= 0x7F && cp < 0xA0)) {
      auto it = font.by_code_point.find(cp);
      if (it != font.by_code_point.end()) rows = font.glyphs[it->second];
    }
    std::snprintf(line, sizeof line,
                  "    {{0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X}},  // %u\n",
                  rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7], cp);
    out += line;
  }
  out += "}};\n\n}  // namespace lifebench\n";
  std::ofstream o(argv[2], std::ios::binary);
  o << out;
  if (!o) return fail(std::string("cannot write ") + argv[2]), 1;
  return 0;
}
