/*
 * Decodes a GIF into its frames, each stored as the whole canvas in light and dark pixels. The
 * file is loaded at once and read front to back through one cursor, whose overrun flag ends the
 * block loop when the data runs out. Control block settings wait in a pending frame until the
 * image they belong to arrives. That image is unpacked to colour indices and painted over what
 * earlier frames left on the canvas.
 */
#include "support/gif_decode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace lifebench::testing {
namespace {

// A cursor over the file's bytes that notices running off the end.
struct Bytes {
  std::vector<std::uint8_t> data;
  std::size_t at = 0;
  bool overrun = false;

  // Past the end this gives 0 and sets overrun, which stays set, so a caller may read several
  // fields and test once.
  int byte() {
    if (at >= data.size()) {
      overrun = true;
      return 0;
    }
    return data[at++];
  }
  int word() {
    const int lo = byte();
    return lo | (byte() << 8);
  }
  // The data sub-blocks that follow, joined.
  std::vector<std::uint8_t> sub_blocks() {
    std::vector<std::uint8_t> out;
    // A zero length ends the chain; byte() also gives 0 past the end, so a cut file stops here
    // too.
    for (int n = byte(); n != 0 && !overrun; n = byte())
      for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(byte()));
    return out;
  }
};

// Variable-length-code LZW as the GIF format defines it: codes are read
// least significant bit first, a clear code resets the table, the code
// width grows to at most 12 bits.
bool lzw_decode(int min_code_size, const std::vector<std::uint8_t>& in, std::size_t pixels,
                std::vector<std::uint8_t>* out, std::string& error) {
  if (min_code_size < 2 || min_code_size > 8) {
    error = "bad LZW minimum code size " + std::to_string(min_code_size);
    return false;
  }
  // For a minimum code size of 2, clear is 4, end is 5, the first added entry is 6 and codes start
  // 3 bits wide.
  const int clear = 1 << min_code_size, end = clear + 1;
  std::vector<std::vector<std::uint8_t>> table;
  auto reset = [&] {
    table.clear();
    for (int i = 0; i < clear; ++i) table.push_back({static_cast<std::uint8_t>(i)});
    // Two empty placeholders for the clear and end codes keep each table index equal to its code.
    table.push_back({});
    table.push_back({});
  };
  reset();
  int width = min_code_size + 1;
  std::size_t bit = 0;
  // -1 means no code since the last clear, so the next one adds no entry.
  int previous = -1;
  out->clear();
  while (true) {
    if (bit + width > in.size() * 8) {
      error = "LZW data ends without an end code";
      return false;
    }
    int code = 0;
    for (int i = 0; i < width; ++i, ++bit) code |= ((in[bit / 8] >> (bit % 8)) & 1) << i;
    if (code == clear) {
      reset();
      width = min_code_size + 1;
      previous = -1;
      continue;
    }
    if (code == end) break;
    std::vector<std::uint8_t> entry;
    if (code < static_cast<int>(table.size())) {
      entry = table[code];
      if (previous >= 0) {
        // The new entry is the previous string plus the first index of the current one.
        std::vector<std::uint8_t> added = table[previous];
        added.push_back(entry[0]);
        if (table.size() < 4096) table.push_back(added);
      }
    } else if (code == static_cast<int>(table.size()) && previous >= 0) {
      // The code names the entry about to be added, so its string follows from the previous one:
      // after {1, 2} it is {1, 2, 1}.
      entry = table[previous];
      entry.push_back(entry[0]);
      if (table.size() < 4096) table.push_back(entry);
    } else {
      error = "LZW code " + std::to_string(code) + " not in the table";
      return false;
    }
    out->insert(out->end(), entry.begin(), entry.end());
    previous = code;
    // The next code may equal the table size, so width 3 becomes 4 as soon as 8 entries exist.
    if (static_cast<int>(table.size()) == (1 << width) && width < 12) ++width;
  }
  // The caller indexes the output by row and column without checking, so the count must match
  // exactly.
  if (out->size() != pixels) {
    error = "a frame holds " + std::to_string(out->size()) + " pixels, not " + std::to_string(pixels);
    return false;
  }
  return true;
}

std::vector<std::array<std::uint8_t, 3>> colour_table(Bytes& b, int packed) {
  // The low three bits give the size as a power of two: 0 means 2 entries, 7 means 256.
  std::vector<std::array<std::uint8_t, 3>> table(std::size_t{1} << ((packed & 7) + 1));
  for (auto& c : table)
    for (auto& v : c) v = static_cast<std::uint8_t>(b.byte());
  return table;
}

// The channel sum must exceed 381: (127, 127, 127) is dark, (128, 127, 127) is light.
bool light(const std::array<std::uint8_t, 3>& c) { return c[0] + c[1] + c[2] > 3 * 127; }

}  // namespace

bool decode_gif(const std::string& path, GifFile* gif, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  Bytes b;
  b.data.assign(std::istreambuf_iterator<char>(file), {});
  *gif = GifFile{};
  for (int i = 0; i < 6; ++i) gif->signature += static_cast<char>(b.byte());
  if (gif->signature != "GIF89a" && gif->signature != "GIF87a") {
    error = "not a GIF: " + gif->signature;
    return false;
  }
  gif->width = b.word();
  gif->height = b.word();
  const int packed = b.byte();
  b.byte();  // background colour
  b.byte();  // aspect ratio
  if (packed & 0x80) gif->colours = colour_table(b, packed);
  Picture canvas;
  canvas.width = gif->width;
  canvas.height = gif->height;
  canvas.pixels.assign(static_cast<std::size_t>(gif->width) * gif->height, 0);
  GifFrame next;
  while (!b.overrun) {
    const int kind = b.byte();
    if (kind == 0x3B) return true;  // trailer
    if (kind == 0x21) {
      const int label = b.byte();
      std::vector<std::uint8_t> body;
      if (label == 0xF9) {
        body = b.sub_blocks();
        if (body.size() != 4) {
          error = "graphic control block of " + std::to_string(body.size()) + " bytes";
          return false;
        }
        // A flags byte of 0x09 gives disposal 2 and marks the transparent index as valid.
        next.disposal = (body[0] >> 2) & 7;
        next.delay_cs = body[1] | (body[2] << 8);
        next.transparent = (body[0] & 1) ? body[3] : -1;
      } else if (label == 0xFF) {
        body = b.sub_blocks();
        const std::string id(body.begin(), body.begin() + std::min<std::size_t>(11, body.size()));
        // Fourteen bytes are the 11 of the name, a 1, and the loop count, low byte first.
        if (id == "NETSCAPE2.0" && body.size() >= 14 && body[11] == 1) {
          gif->loops = true;
          gif->loop_count = body[12] | (body[13] << 8);
        }
      } else {
        b.sub_blocks();
      }
      continue;
    }
    if (kind != 0x2C) {
      error = "unexpected block " + std::to_string(kind);
      return false;
    }
    next.left = b.word();
    next.top = b.word();
    next.width = b.word();
    next.height = b.word();
    const int image_packed = b.byte();
    if (image_packed & 0x40) {
      error = "interlaced frames are not expected";
      return false;
    }
    const auto colours = (image_packed & 0x80) ? colour_table(b, image_packed) : gif->colours;
    const int min_code_size = b.byte();
    const std::vector<std::uint8_t> data = b.sub_blocks();
    // Cut image data is reported as an early end of file, not as an LZW error.
    if (b.overrun) break;
    // This bound keeps the canvas writes below inside the pixel array.
    if (next.left + next.width > gif->width || next.top + next.height > gif->height) {
      error = "a frame lies outside the canvas";
      return false;
    }
    std::vector<std::uint8_t> indices;
    if (!lzw_decode(min_code_size, data, static_cast<std::size_t>(next.width) * next.height, &indices, error))
      return false;
    for (int y = 0; y < next.height; ++y)
      for (int x = 0; x < next.width; ++x) {
        const int index = indices[static_cast<std::size_t>(y) * next.width + x];
        if (index == next.transparent) continue;
        if (index >= static_cast<int>(colours.size())) {
          error = "colour index " + std::to_string(index) + " outside the table";
          return false;
        }
        canvas.pixels[static_cast<std::size_t>(next.top + y) * gif->width + next.left + x] = light(colours[index]);
      }
    next.shown = canvas;
    gif->frames.push_back(next);
    // Delay, disposal and transparency hold for one image only.
    next = GifFrame{};
  }
  error = "the file ends before its trailer";
  return false;
}

// A failed decode fails the test without stopping it, and the frames read so far are returned.
GifFile decoded_gif(const std::string& path) {
  GifFile gif;
  std::string error;
  EXPECT_TRUE(decode_gif(path, &gif, error)) << path << ": " << error;
  return gif;
}

}  // namespace lifebench::testing
