// Fuzz target: the PSF font reader. A font it accepts has glyphs of the size
// its header gives, a code-point map into them, and a glyph for every
// Latin-1 character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/fonts/psf.h"
#include "tests/fuzz/fuzz_check.h"

using namespace lifebench;

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  PsfFont font;
  std::string error;
  if (!read_psf(bytes, &font, error)) {
    check(!error.empty());
    return 0;
  }
  const std::size_t glyph_bytes = static_cast<std::size_t>(font.row_bytes()) * font.height;
  for (const auto& glyph : font.glyphs) check(glyph.size() == glyph_bytes);
  for (const auto& [code, index] : font.by_code_point) check(index < font.glyphs.size());
  for (unsigned code = 0; code < 256; ++code) check(latin1_glyph(font, code).size() == glyph_bytes);
  return 0;
}
