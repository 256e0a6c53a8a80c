// Build-time tool: reads an 8 x 8 PC Screen Font (PSF1 or PSF2) with its
// Unicode table and writes the C++ source of kFont8x8 (platform/font8x8.h):
// glyph i is the font's glyph for code point i (Latin-1); code points the
// font does not cover are blank.
//
//   psf_to_cpp FONT.psf OUT.cpp
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/tools/psf_font.h"

namespace {

bool fail(const std::string& why) {
  std::fprintf(stderr, "psf_to_cpp: %s\n", why.c_str());
  return false;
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
  lifebench::PsfFont font;
  std::string why;
  if (!lifebench::read_psf(data, &font, &why)) return fail(why), 1;
  const auto glyphs = lifebench::latin1_glyphs(font);

  std::string out =
      "// Generated at build time by psf_to_cpp from the console font; do not edit.\n"
      "#include \"platform/font8x8.h\"\n\nnamespace lifebench {\n\n"
      "const std::array<Glyph, 256> kFont8x8 = {{\n";
  char line[96];
  for (std::uint32_t cp = 0; cp < 256; ++cp) {
    const auto& rows = glyphs[cp];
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
