// A GIF decoder of the tests' own, written from the file format and sharing
// nothing with the program's writer, so that a recording is checked by
// what any viewer would show.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "capture/png.h"

namespace lifebench::testing {

struct GifFrame {
  Picture shown;      // the whole canvas after this frame: 1 where the colour is light
  int delay_cs = 0;   // from the frame's graphic control block
  int left = 0, top = 0, width = 0, height = 0;  // the frame's own rectangle
  int transparent = -1;  // its transparent index, -1 for none
  int disposal = 0;
};

struct GifFile {
  std::string signature;  // "GIF89a" or "GIF87a"
  int width = 0, height = 0;
  std::vector<std::array<std::uint8_t, 3>> colours;  // the global colour table
  bool loops = false;   // a NETSCAPE2.0 block is present
  int loop_count = -1;  // its count (0: for ever)
  std::vector<GifFrame> frames;
};

// Reads and decodes the file at `path`, compositing every frame over the
// ones before it. False, with the reason, on anything malformed.
bool decode_gif(const std::string& path, GifFile* gif, std::string& error);
// decode_gif, failing the running test (with the reason) when it fails.
GifFile decoded_gif(const std::string& path);

}  // namespace lifebench::testing
