#include "tools/fonts/psf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lifebench {
namespace {

using Bytes = std::vector<std::uint8_t>;

void le32(Bytes& d, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) d.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A PSF2 font of `count` glyphs, glyph g filled with byte g + 1, and the
// given Unicode table (already encoded) when it is not empty.
Bytes psf2(int width, int height, int count, const Bytes& table) {
  const int row = (width + 7) / 8;
  Bytes d;
  le32(d, 0x864AB572u);
  le32(d, 0);
  le32(d, 32);
  le32(d, table.empty() ? 0 : 1);
  le32(d, static_cast<std::uint32_t>(count));
  le32(d, static_cast<std::uint32_t>(row * height));
  le32(d, static_cast<std::uint32_t>(height));
  le32(d, static_cast<std::uint32_t>(width));
  for (int g = 0; g < count; ++g) d.insert(d.end(), static_cast<std::size_t>(row * height), static_cast<std::uint8_t>(g + 1));
  d.insert(d.end(), table.begin(), table.end());
  return d;
}

TEST(PsfReader, Psf2UnicodeTableMapsCodePointsToGlyphsAndSkipsSequences) {
  // Glyph 0: 'A' and U+00C9 (two UTF-8 bytes); glyph 1: 'B', then a
  // sequence (U+0041 U+0301) that must not remap 'A'; glyph 2: nothing.
  const Bytes table = {'A', 0xC3, 0x89, 0xFF, 'B', 0xFE, 'A', 0xCC, 0x81, 0xFF, 0xFF};
  PsfFont font;
  std::string error;
  ASSERT_TRUE(read_psf(psf2(8, 14, 3, table), &font, error)) << error;
  EXPECT_EQ(font.width, 8);
  EXPECT_EQ(font.height, 14);
  ASSERT_EQ(font.glyphs.size(), 3u);
  EXPECT_EQ(latin1_glyph(font, 'A'), Bytes(14, 1));
  EXPECT_EQ(latin1_glyph(font, 0xC9), Bytes(14, 1));
  EXPECT_EQ(latin1_glyph(font, 'B'), Bytes(14, 2));
  EXPECT_EQ(latin1_glyph(font, 'C'), Bytes(14, 0)) << "not in the font";
}

TEST(PsfReader, WithoutATableGlyphsStandForTheirOwnCodesAndControlCodesAreBlank) {
  // PSF1, 256 glyphs of 8 rows, no Unicode table.
  Bytes d = {0x36, 0x04, 0x00, 8};
  for (int g = 0; g < 256; ++g) d.insert(d.end(), 8, static_cast<std::uint8_t>(g));
  PsfFont font;
  std::string error;
  ASSERT_TRUE(read_psf(d, &font, error)) << error;
  EXPECT_EQ(font.height, 8);
  EXPECT_EQ(latin1_glyph(font, 'x'), Bytes(8, 'x'));
  EXPECT_EQ(latin1_glyph(font, 0xA0), Bytes(8, 0xA0));
  for (unsigned c : {0x00u, 0x1Fu, 0x7Fu, 0x9Fu}) EXPECT_EQ(latin1_glyph(font, c), Bytes(8, 0)) << c;
}

TEST(PsfReader, WideGlyphsKeepTheirRowBytes) {
  PsfFont font;
  std::string error;
  ASSERT_TRUE(read_psf(psf2(9, 16, 2, {}), &font, error)) << error;
  EXPECT_EQ(font.row_bytes(), 2);
  EXPECT_EQ(latin1_glyph(font, 0x01), Bytes(32, 0)) << "a control code";
  EXPECT_EQ(font.glyphs[1], Bytes(32, 2));
}

TEST(PsfReader, BrokenFilesSayWhy) {
  Bytes truncated = psf2(8, 14, 3, {});
  truncated.resize(truncated.size() - 1);
  Bytes wrong_size = psf2(8, 14, 1, {});
  wrong_size[20] = 13;  // bytes per glyph that do not match 8 x 14
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"empty", {}},
      {"not a font", {'h', 'e', 'l', 'l', 'o'}},
      {"PSF1 header cut short", {0x36, 0x04, 0x00}},
      {"glyphs cut short", truncated},
      {"glyph size mismatch", wrong_size},
  };
  for (const auto& c : cases) {
    PsfFont font;
    std::string error;
    EXPECT_FALSE(read_psf(c.data, &font, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

}  // namespace
}  // namespace lifebench
