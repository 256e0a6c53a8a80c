// Build-time tool: reads a PC Screen Font at most 8 pixels wide and writes
// the C++ source of a 256-glyph table indexed by Latin-1 code (see
// latin1_glyph in tools/fonts/psf.h), one byte per glyph row:
//
//   psf_to_cpp FONT.psf OUT.cpp HEADER NAME
//
// OUT.cpp includes HEADER, which declares NAME as
// std::array<std::array<std::uint8_t, H>, 256> for the font's height H.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/fonts/psf.h"

namespace {

int fail(const std::string& why) {
  std::fprintf(stderr, "psf_to_cpp: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: psf_to_cpp FONT.psf OUT.cpp HEADER NAME\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return fail(std::string("cannot open ") + argv[1]);
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  lifebench::PsfFont font;
  std::string error;
  if (!lifebench::read_psf(data, &font, error)) return fail(std::string(argv[1]) + ": " + error);
  if (font.width > 8) return fail(std::string(argv[1]) + ": glyphs wider than 8 pixels");

  const std::string height = std::to_string(font.height);
  std::string out = "// Generated at build time by psf_to_cpp from the console font; do not edit.\n#include \"" +
                    std::string(argv[3]) + "\"\n\nnamespace lifebench {\n\nconst std::array<std::array<std::uint8_t, " +
                    height + ">, 256> " + argv[4] + " = {{\n";
  char cell[8];
  for (unsigned cp = 0; cp < 256; ++cp) {
    out += "    {{";
    const std::vector<std::uint8_t> rows = lifebench::latin1_glyph(font, cp);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      std::snprintf(cell, sizeof cell, "%s0x%02X", r ? ", " : "", rows[r]);
      out += cell;
    }
    out += "}},  // " + std::to_string(cp) + "\n";
  }
  out += "}};\n\n}  // namespace lifebench\n";
  std::ofstream o(argv[2], std::ios::binary);
  o << out;
  if (!o) return fail(std::string("cannot write ") + argv[2]);
  return 0;
}
